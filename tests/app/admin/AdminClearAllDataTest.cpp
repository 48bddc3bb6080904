#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/admin/AdminProcess.h"

namespace tollavex::test {
namespace {

namespace fs = std::filesystem;

// A data folder as the app leaves it, a preference store, and a home folder of the test's own.
class AdminClearAllDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(data / "CustomizedCards");
        fs::create_directories(data / "PictureCache/ab");
        fs::create_directories(home / "config/tollavex");
        fs::create_directories(outside);
        WriteFileBytes(data / "savedData", R"({"customizedCards": [{"id": 7}]})");
        WriteFileBytes(data / "CustomizedCards/7big.png", "png");
        WriteFileBytes(data / "PictureCache/ab/1.png", "png");
        WriteFileBytes(data / "tempShared.png", "png");
        WriteFileBytes(home / "config/tollavex/preferences.json", R"({"EffectsVolume": 0.0})");
        WriteFileBytes(outside / "keep.txt", "not the app's");
        fs::create_directory_symlink(outside, data / "LinkedFolder");
        fs::create_symlink(outside / "keep.txt", data / "linkedFile");
    }

    AdminResult Clear(const std::vector<std::string>& args) {
        return RunAdmin(args, scratch.Path(),
                        {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
                         "XDG_DATA_HOME=" + (home / "share").string()});
    }

    TempFolder scratch;
    fs::path data = scratch.Path() / "data";
    fs::path home = scratch.Path() / "home";
    fs::path outside = scratch.Path() / "outside";
    fs::path preferences = home / "config/tollavex/preferences.json";
};

TEST_F(AdminClearAllDataTest, WithoutYesListsWhatWouldGoAndChangesNothing) {
    const AdminResult result = Clear({"clear-all-data", "--data-dir", data.string()});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.out.find("savedData"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("7big.png"), std::string::npos);
    EXPECT_NE(result.out.find(preferences.string()), std::string::npos);
    EXPECT_NE(result.out.find("add --yes"), std::string::npos);
    EXPECT_TRUE(fs::exists(data / "savedData"));
    EXPECT_TRUE(fs::exists(data / "PictureCache/ab/1.png"));
    EXPECT_EQ(ReadFileBytes(preferences), R"({"EffectsVolume": 0.0})");
}

TEST_F(AdminClearAllDataTest, WithYesLeavesAFreshAppAndWhatLinksPointToUntouched) {
    const AdminResult result = Clear({"clear-all-data", "--data-dir", data.string(), "--yes"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_TRUE(fs::is_empty(data)) << "every file, folder and link inside is gone";
    EXPECT_EQ(ReadFileBytes(outside / "keep.txt"), "not the app's");
    EXPECT_EQ(ReadFileBytes(preferences).find("EffectsVolume"), std::string::npos);

    // The app's own check of a saved record: none left, so the next start makes a fresh one.
    const AdminResult check =
        RunAdmin({"saved-data", "check", (data / "savedData").string()}, scratch.Path());
    EXPECT_EQ(check.exitStatus, 1);
}

TEST_F(AdminClearAllDataTest, RefusesFoldersThatAreNotPlainlyTheApps) {
    fs::create_directories(scratch.Path() / "stranger");
    WriteFileBytes(scratch.Path() / "stranger/notes.txt", "mine");
    WriteFileBytes(home / "savedData", "{}");
    const std::vector<std::pair<fs::path, std::string>> refused = {
        {"/", "root"},
        {home, "home folder"},
        {scratch.Path(), "home folder or holds it"},
        {scratch.Path() / "stranger", "none of the app's folders"},
        {scratch.Path() / "missing", "not a folder"},
    };
    for (const auto& [folder, reason] : refused) {
        const AdminResult result =
            Clear({"clear-all-data", "--data-dir", folder.string(), "--yes"});
        EXPECT_EQ(result.exitStatus, 1) << folder;
        EXPECT_NE(result.err.find(reason), std::string::npos) << folder << ": " << result.err;
    }
    EXPECT_TRUE(fs::exists(scratch.Path() / "stranger/notes.txt"));
    EXPECT_TRUE(fs::exists(home / "savedData"));
    EXPECT_NE(ReadFileBytes(preferences).find("EffectsVolume"), std::string::npos)
        << "a refusal keeps the preferences too";
}

}  // namespace
}  // namespace tollavex::test
