#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/admin/AdminProcess.h"
#include "core/data/SavedDataFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace tollavex {
namespace {

namespace fs = std::filesystem;

class SavedDataFileTest : public ::testing::Test {
  protected:
    test::TempFolder folder;
    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    std::string path = (folder.Path() / "savedData").string();

    SavedDataReadResult Run(Task<SavedDataReadResult> task) {
        EXPECT_TRUE(engine.RunUntil([&] { return task.IsCompleted(); }, 500));
        return task.Result();
    }
    std::vector<std::string> FolderEntries() {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(folder.Path()))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SavedDataFileTest, ReadsCardsAndTeams) {
    test::WriteFileBytes(
        path,
        R"({"customizedCards":[{"id":5,"name":"Aurélien"}],"customizedTeams":[],"themeIndex":2})");
    auto result = Run(SavedDataFile::Load(path));
    ASSERT_EQ(result.state, SavedDataFileState::Loaded);
    ASSERT_EQ(result.data->customizedCards->size(), 1u);
    EXPECT_EQ((*result.data->customizedCards)[0].name, "Aurélien");
    EXPECT_EQ((*result.data->customizedCards)[0].position, "ST");
    EXPECT_EQ(result.data->ThemeIndex(), 2);
}

TEST_F(SavedDataFileTest, NoFileMeansNoRecordAndAnEmptyOneIsKeptAside) {
    EXPECT_EQ(Run(SavedDataFile::Load(path)).state, SavedDataFileState::Missing);
    EXPECT_TRUE(FolderEntries().empty());
    for (const char* empty : {"", " \n"}) {
        test::WriteFileBytes(path, empty);
        auto result = Run(SavedDataFile::Load(path));
        EXPECT_EQ(result.state, SavedDataFileState::Empty);
        ASSERT_TRUE(result.keptAs);
        EXPECT_EQ(test::ReadFileBytes(*result.keptAs), empty);
        EXPECT_FALSE(fs::exists(path));
    }
    EXPECT_TRUE(SavedDataFile::HasKeptCopies(path));
}

TEST_F(SavedDataFileTest, DamagedFilesAreKeptAsideNeverOverwritten) {
    const char* damaged[] = {"{\"customizedCards\": [", "[\"not a record\"]"};
    LogCapture capture;
    std::vector<std::string> keptPaths;
    for (const char* text : damaged) {
        test::WriteFileBytes(path, text);
        auto result = Run(SavedDataFile::Load(path));
        ASSERT_EQ(result.state, SavedDataFileState::Damaged) << text;
        ASSERT_TRUE(result.keptAs);
        EXPECT_EQ(test::ReadFileBytes(*result.keptAs), text);
        keptPaths.push_back(*result.keptAs);
    }
    EXPECT_NE(keptPaths[0], keptPaths[1]);  // the second damaged copy did not replace the first
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "kept aside as"));
}

// Whatever reading changes is lost at the next save, so the file is copied first; it stays in
// place, as it still holds the record should the app stop before that save.
TEST_F(SavedDataFileTest, AFileReadWithChangesIsCopiedAsideOnce) {
    const std::string cases[] = {
        R"({"customizedCards":[{"id":1},{"id":2},{"id":3}],"customizedCards":[]})",
        R"({"customizedCards":[{"id":1,"overall":99}]})",
        "{\"customizedCards\":[{\"id\":1,\"name\":\"Ana\xFF\"}]}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            fs::remove(entry.path());
        test::WriteFileBytes(path, text);
        auto first = Run(SavedDataFile::Load(path));
        ASSERT_EQ(first.state, SavedDataFileState::Loaded);
        EXPECT_FALSE(first.changes.empty());
        ASSERT_TRUE(first.keptAs);
        EXPECT_EQ(test::ReadFileBytes(*first.keptAs), text);
        EXPECT_EQ(test::ReadFileBytes(path), text);
        // A run that stops before saving reads the same file again: no second copy.
        auto second = Run(SavedDataFile::Load(path));
        EXPECT_EQ(second.keptAs, first.keptAs);
        EXPECT_EQ(FolderEntries().size(), 2u);
    }
}

TEST_F(SavedDataFileTest, BytesThatAreNotUtf8CostOneCharacterEach) {
    test::WriteFileBytes(path,
                         "{\"customizedCards\":[{\"id\":1,\"name\":\"Ana\xFF\"},{\"id\":2}]}");
    auto result = Run(SavedDataFile::Read(path));
    ASSERT_EQ(result.state, SavedDataFileState::Loaded);
    ASSERT_EQ(result.data->customizedCards->size(), 2u);
    EXPECT_EQ(result.data->customizedCards->front().name, "Ana\xEF\xBF\xBD");
    EXPECT_EQ(result.changes,
              std::vector<std::string>{"bytes that are not UTF-8 read as U+FFFD in 1 place"});
}

TEST_F(SavedDataFileTest, ReadLeavesADamagedFileInPlace) {
    test::WriteFileBytes(path, "not json");
    auto result = Run(SavedDataFile::Read(path));
    EXPECT_EQ(result.state, SavedDataFileState::Damaged);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"savedData"});
}

TEST(AdminSavedDataTest, ChecksAFileAsTheAppReadsIt) {
    test::TempFolder folder;
    auto file = folder.Path() / "savedData";
    struct Case {
        const char* content;  // null: no file at all
        int exitStatus;
        const char* out;
        const char* errFragment;
    } cases[] = {
        {R"({"customizedCards":[{"id":1},{"id":2}],"customizedTeams":[{"id":3}]})", 0,
         "2 cards, 1 team\n", ""},
        {"{}", 0, "0 cards, 0 teams\n", ""},
        {"", 0,
         "0 cards, 0 teams (the file is empty: the app keeps it aside and starts with a fresh "
         "record)\n",
         ""},
        {R"({"customizedCards":[{"id":1,"overall":99}]})", 0,
         "1 card, 0 teams\nread with changes (the app keeps a copy of the file aside):\n"
         "  customizedCards[0].overall: a number where a text belongs; read as its text\n",
         ""},
        {"{\"customizedCards\": 7", 1, "", "cannot read"},
        {nullptr, 1, "", "no such file"},
    };
    for (const auto& c : cases) {
        fs::remove(file);
        if (c.content)
            test::WriteFileBytes(file, c.content);
        auto result = test::RunAdmin({"saved-data", "check", file.string()}, folder.Path());
        EXPECT_EQ(result.exitStatus, c.exitStatus) << (c.content ? c.content : "(none)");
        EXPECT_EQ(result.out, c.out);
        EXPECT_NE(result.err.find(c.errFragment), std::string::npos) << result.err;
        if (c.content) {
            EXPECT_EQ(test::ReadFileBytes(file), c.content);  // never changed
        }
    }
}

}  // namespace
}  // namespace tollavex
