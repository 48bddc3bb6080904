#include "platform/services/PreferenceStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "storage/files/StorageTestSupport.h"

namespace tollavex {
namespace {

namespace fs = std::filesystem;
using storage_test::ReadRaw;
using storage_test::TemporaryFolder;
using storage_test::WriteRaw;

class PreferenceStoreTest : public ::testing::Test {
  protected:
    std::vector<std::string> DamagedCopies() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
            if (entry.path().filename().string().starts_with("preferences.json.damaged-"))
                names.push_back(entry.path().string());
        return names;
    }

    TemporaryFolder folder;
    std::string path = folder / "tollavex/preferences.json";
};

TEST_F(PreferenceStoreTest, EveryTypeReadsBackFromAFreshStoreOnTheSameFile) {
    {
        PreferenceStore store(path);
        store.SetInt("count", -42);
        store.SetInt("big", std::numeric_limits<int32_t>::max());
        store.SetFloat("volume", 0.1f);
        store.SetString("name", "Zoë «10»");
        store.SetBool("applied", true);
        ASSERT_TRUE(store.Save());
        // Pending changes are written when the store goes, without a Save.
        store.SetFloat("late", 0.7f);
    }
    PreferenceStore fresh(path);
    EXPECT_EQ(fresh.GetInt("count"), -42);
    EXPECT_EQ(fresh.GetInt("big"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(fresh.GetFloat("volume"), 0.1f);
    EXPECT_EQ(fresh.GetString("name"), "Zoë «10»");
    EXPECT_TRUE(fresh.GetBool("applied"));
    EXPECT_EQ(fresh.GetFloat("late"), 0.7f);
}

TEST_F(PreferenceStoreTest, AbsentKeysAndOtherTypesAnswerTheDefault) {
    WriteRaw(path, R"({"text": "5", "whole": 3, "real": 2.5, "flag": true,
                       "huge": 99999999999, "list": [1], "nothing": null})");
    LogCapture capture;
    PreferenceStore store(path);

    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetInt("text", 7), 7);
    EXPECT_EQ(store.GetInt("real", 7), 7);
    EXPECT_EQ(store.GetInt("huge", 7), 7);
    EXPECT_EQ(store.GetFloat("whole", 0.5f), 3.0f);
    EXPECT_EQ(store.GetFloat("flag", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("whole", "none"), "none");
    EXPECT_FALSE(store.GetBool("whole", false));
    // Values of no stored type are not keys at all.
    EXPECT_FALSE(store.HasKey("list"));
    EXPECT_FALSE(store.HasKey("nothing"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "unknown type"));
}

TEST_F(PreferenceStoreTest, DeletionsAreSavedToo) {
    {
        PreferenceStore store(path);
        store.SetInt("keep", 1);
        store.SetInt("drop", 2);
        store.Save();
        store.DeleteKey("drop");
        EXPECT_FALSE(store.HasKey("drop"));
    }
    {
        PreferenceStore store(path);
        EXPECT_TRUE(store.HasKey("keep"));
        EXPECT_FALSE(store.HasKey("drop"));
        store.DeleteAll();
    }
    EXPECT_FALSE(PreferenceStore(path).HasKey("keep"));
}

TEST_F(PreferenceStoreTest, DamagedFilesAreKeptAsideAndNeverOverwritten) {
    const std::vector<std::string> damaged = {"{\"volume\": 0.5", "[0.5]", "\"volume\"",
                                              std::string("\x00\xff\x10", 3)};
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        WriteRaw(path, damaged[i]);
        LogCapture capture;
        PreferenceStore store(path);

        EXPECT_TRUE(capture.Contains(LogLevel::Error, "damaged"));
        EXPECT_FALSE(store.HasKey("volume"));
        EXPECT_FALSE(fs::exists(path));
        store.SetFloat("volume", 0.25f);
        EXPECT_TRUE(store.Save());
    }
    // Each damaged file has its own copy, with its bytes intact.
    std::vector<std::string> kept;
    for (const auto& copy : DamagedCopies())
        kept.push_back(ReadRaw(copy));
    std::sort(kept.begin(), kept.end());
    auto expected = damaged;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(PreferenceStore(path).GetFloat("volume"), 0.25f);
}

TEST_F(PreferenceStoreTest, BlankFileIsEmptyNotDamaged) {
    WriteRaw(path, " \n");
    LogCapture capture;
    PreferenceStore store(path);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(DamagedCopies().empty());
}

TEST_F(PreferenceStoreTest, AFileThatCannotBeReadIsLeftAloneAndSavesFail) {
    fs::create_directories(path);  // a folder where the file should be
    LogCapture capture;
    PreferenceStore store(path);
    store.SetInt("count", 1);

    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_GE(capture.Count(LogLevel::Error), 2u);
}

TEST_F(PreferenceStoreTest, AFailedSaveKeepsTheChangesForTheNextSave) {
    const std::string blocker = folder / "blocker";
    WriteRaw(blocker, "a file, not a folder");
    PreferenceStore store(blocker + "/preferences.json");
    store.SetInt("count", 3);

    LogCapture capture;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "could not be saved"));

    fs::remove(blocker);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(blocker + "/preferences.json").GetInt("count"), 3);
}

TEST_F(PreferenceStoreTest, ValuesWithoutAJsonFormStillLeaveASavableStore) {
    LogCapture capture;
    {
        PreferenceStore store(path);
        store.SetFloat("volume", 0.5f);
        store.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("volume", std::numeric_limits<float>::infinity());
        store.SetString("name", "bad \xff byte");
        EXPECT_TRUE(store.Save());
    }
    PreferenceStore fresh(path);
    EXPECT_EQ(fresh.GetFloat("volume"), 0.5f);
    EXPECT_EQ(fresh.GetString("name"), "bad \xEF\xBF\xBD byte");
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
}

TEST_F(PreferenceStoreTest, SetFilePathSavesTheOldFileAndReadsTheNew) {
    PreferenceStore store(path);
    store.SetInt("count", 1);
    const std::string other = folder / "other/preferences.json";
    WriteRaw(other, R"({"count": 2})");

    store.SetFilePath(other);
    EXPECT_EQ(store.GetInt("count"), 2);
    EXPECT_EQ(PreferenceStore(path).GetInt("count"), 1);
}

TEST(PreferenceStoreDefaultPathTest, FollowsTheConfigFolderConvention) {
    struct Case {
        std::optional<std::string> xdgConfigHome;
        std::string home;
        std::string expected;
    };
    const Case cases[] = {
        {"/cfg/", "/home/fan", "/cfg/tollavex/preferences.json"},
        {std::nullopt, "/home/fan", "/home/fan/.config/tollavex/preferences.json"},
        {"", "/home/fan", "/home/fan/.config/tollavex/preferences.json"},
        // A relative folder is not a valid config home.
        {"relative/cfg", "/home/fan", "/home/fan/.config/tollavex/preferences.json"},
    };
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    const std::optional<std::string> oldXdg =
        savedXdg ? std::optional<std::string>(savedXdg) : std::nullopt;
    const char* savedHome = std::getenv("HOME");
    const std::optional<std::string> oldHome =
        savedHome ? std::optional<std::string>(savedHome) : std::nullopt;
    for (const auto& c : cases) {
        if (c.xdgConfigHome)
            setenv("XDG_CONFIG_HOME", c.xdgConfigHome->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        setenv("HOME", c.home.c_str(), 1);
        EXPECT_EQ(PreferenceStore::DefaultFilePath(), c.expected);
    }
    oldXdg ? setenv("XDG_CONFIG_HOME", oldXdg->c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    oldHome ? setenv("HOME", oldHome->c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace tollavex
