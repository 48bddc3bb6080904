#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/engine/Log.h"
#include "storage/FileUtils.h"
#include "storage/files/StorageTestSupport.h"

namespace tollavex::storage_test {
namespace {

namespace fs = std::filesystem;

class FileUtilsTest : public StorageTest {};

TEST_F(FileUtilsTest, WriteAllTextCreatesFoldersAndReplacesTheWholeFile) {
    const std::string path = folder / "cards/2024/card.json";
    int calls = 0;
    const auto onWritten = [&](const std::string& writtenPath, const std::string& text) {
        ++calls;
        EXPECT_EQ(writtenPath, path);
        EXPECT_FALSE(text.empty());
    };
    Finish(FileUtils::WriteAllText(path, "a much longer first text", onWritten));
    Finish(FileUtils::WriteAllText(path, "Zoë\n", onWritten));

    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ReadRaw(path), "Zoë\n");  // no BOM, nothing left of the longer text
    EXPECT_TRUE(HiddenNamesIn(folder / "cards/2024").empty());

    std::optional<std::string> read;
    Finish(
        FileUtils::ReadAllText(path, [&](const std::string&, const auto& text) { read = text; }));
    EXPECT_EQ(read, "Zoë\n");
}

TEST_F(FileUtilsTest, WriteAllBytesCreatesTheFolderAndKeepsEveryByte) {
    const std::string path = folder / "missing/badge.bin";
    const std::vector<uint8_t> bytes{0x00, 0xFF, 0x0A, 0x0D, 0x00, 0x7F};
    Finish(FileUtils::WriteAllBytes(path, bytes));

    std::optional<std::vector<uint8_t>> read;
    bool called = false;
    Finish(FileUtils::ReadAllBytes(path, [&](const std::string& readPath, const auto& got) {
        called = true;
        EXPECT_EQ(readPath, path);
        read = got;
    }));
    EXPECT_TRUE(called);
    EXPECT_EQ(read, bytes);
}

TEST_F(FileUtilsTest, ReadingAMissingFileCallsBackWithNoneAndLogsNothing) {
    LogCapture capture;
    const std::string path = folder / "nowhere/card.json";
    std::optional<std::string> textPath;
    std::optional<std::string> text = "unset";
    Finish(FileUtils::ReadAllText(path, [&](const std::string& p, const auto& t) {
        textPath = p;
        text = t;
    }));
    bool bytesCalled = false;
    std::optional<std::vector<uint8_t>> bytes = std::vector<uint8_t>{1};
    Finish(FileUtils::ReadAllBytes(path, [&](const std::string&, const auto& b) {
        bytesCalled = true;
        bytes = b;
    }));

    EXPECT_EQ(textPath, path);
    EXPECT_EQ(text, std::nullopt);
    EXPECT_TRUE(bytesCalled);
    EXPECT_EQ(bytes, std::nullopt);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(FileUtilsTest, ReadingAFolderLogsAndCallsBackWithNone) {
    LogCapture capture;
    std::optional<std::string> text = "unset";
    Finish(FileUtils::ReadAllText(folder.Path(),
                                  [&](const std::string&, const auto& t) { text = t; }));
    EXPECT_EQ(text, std::nullopt);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "ReadAllText"));
}

TEST_F(FileUtilsTest, AFailingWriteIsLoggedCallsBackAndLeavesNoTemporary) {
    WriteRaw(folder / "blocker.txt", "old");
    fs::create_directories(folder / "existing-folder");
    const struct {
        const char* label;
        std::string path;
    } cases[] = {
        {"no folder part", "card.json"},
        {"target is a folder", folder / "existing-folder"},
        {"folder part is a file", folder / "blocker.txt/card.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        LogCapture capture;
        bool textCalled = false;
        Finish(FileUtils::WriteAllText(c.path, "text",
                                       [&](const auto&, const auto&) { textCalled = true; }));
        bool bytesCalled = false;
        Finish(FileUtils::WriteAllBytes(c.path, {1, 2},
                                        [&](const auto&, const auto&) { bytesCalled = true; }));

        EXPECT_TRUE(textCalled);
        EXPECT_TRUE(bytesCalled);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "WriteAllText failed for " + c.path));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "WriteAllBytes failed for " + c.path));
        EXPECT_TRUE(HiddenNamesIn(folder.Path()).empty());
        EXPECT_TRUE(HiddenNamesIn(folder / "existing-folder").empty());
        EXPECT_EQ(ReadRaw(folder / "blocker.txt"), "old");
    }
}

TEST_F(FileUtilsTest, DeleteFileRemovesAnExistingFileAndIgnoresAMissingOne) {
    const std::string path = folder / "card.json";
    WriteRaw(path, "{}");
    LogCapture capture;
    std::vector<std::string> calledWith;
    const auto onDeleted = [&](const std::string& p) { calledWith.push_back(p); };

    Finish(FileUtils::DeleteFile(path, onDeleted));
    Finish(FileUtils::DeleteFile(path, onDeleted));

    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(calledWith, (std::vector<std::string>{path, path}));
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(FileUtilsTest, DeleteAllFilesStopsAtTheFirstError) {
    const std::string first = folder / "first.json";
    const std::string last = folder / "last.json";
    WriteRaw(first, "1");
    WriteRaw(last, "3");
    const std::string unusable = folder / std::string(300, 'n');  // longer than a name may be
    const std::vector<std::string> paths{first, folder / "missing.json", unusable, last};
    LogCapture capture;
    std::optional<std::vector<std::string>> calledWith;

    Finish(FileUtils::DeleteAllFiles(paths, [&](const auto& p) { calledWith = p; }));

    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(fs::exists(last));
    EXPECT_EQ(calledWith, paths);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "DeleteAllFiles failed for " + unusable));
}

TEST_F(FileUtilsTest, DeleteDirectoryRemovesWhatItMayAndCallsBack) {
    const struct {
        const char* label;
        bool withContents;
        bool recursive;
        bool removed;
        bool logsError;
    } cases[] = {
        {"empty, not recursive", false, false, true, false},
        {"full, recursive", true, true, true, false},
        {"full, not recursive", true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string target = folder / "team";
        fs::remove_all(target);
        fs::create_directories(target);
        if (c.withContents)
            WriteRaw(target + "/nested/card.json", "{}");
        LogCapture capture;
        std::optional<std::string> calledWith;

        Finish(FileUtils::DeleteDirectory(target, c.recursive,
                                          [&](const auto& p) { calledWith = p; }));

        EXPECT_EQ(calledWith, target);
        EXPECT_EQ(fs::exists(target), !c.removed);
        EXPECT_EQ(capture.Contains(LogLevel::Error, "DeleteDirectory failed"), c.logsError);
    }
}

TEST_F(FileUtilsTest, DeleteDirectoryOfAMissingFolderJustCallsBack) {
    LogCapture capture;
    bool called = false;
    Finish(
        FileUtils::DeleteDirectory(folder / "missing", true, [&](const auto&) { called = true; }));
    EXPECT_TRUE(called);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

// root/b.txt, root/a.txt, root/sub2/d.txt, root/sub1/c.txt, root/sub1/deep/e.txt
class FileUtilsListingTest : public ::testing::Test {
  protected:
    FileUtilsListingTest() {
        for (const char* name : {"b.txt", "a.txt", "sub2/d.txt", "sub1/c.txt", "sub1/deep/e.txt"})
            WriteRaw(folder / name, "12345");
        fs::create_directories(folder / "sub1/deep/empty");
    }
    std::string In(const std::string& name) const { return folder / name; }

    TemporaryFolder folder;
};

TEST_F(FileUtilsListingTest, FilesComeTopFolderFirstThenEachSubfolderByName) {
    EXPECT_EQ(FileUtils::GetAllFilesInDirectory(folder.Path(), false),
              (std::vector<std::string>{In("a.txt"), In("b.txt")}));
    EXPECT_EQ(FileUtils::GetAllFilesInDirectory(folder.Path(), true),
              (std::vector<std::string>{In("a.txt"), In("b.txt"), In("sub1/c.txt"),
                                        In("sub1/deep/e.txt"), In("sub2/d.txt")}));
    EXPECT_TRUE(FileUtils::GetAllFilesInDirectory(folder / "missing", true).empty());
}

TEST_F(FileUtilsListingTest, FoldersComeEachFollowedByItsOwnSubfolders) {
    EXPECT_EQ(FileUtils::GetAllDirectoriesInDirectory(folder.Path(), false),
              (std::vector<std::string>{In("sub1"), In("sub2")}));
    EXPECT_EQ(
        FileUtils::GetAllDirectoriesInDirectory(folder.Path(), true),
        (std::vector<std::string>{In("sub1"), In("sub1/deep"), In("sub1/deep/empty"), In("sub2")}));
    EXPECT_TRUE(FileUtils::GetAllDirectoriesInDirectory(folder / "missing", true).empty());
}

TEST_F(FileUtilsListingTest, ALinkBackUpTheTreeIsListedButNotEntered) {
    fs::create_directory_symlink(folder.Path(), folder / "sub2/loop");
    const auto folders = FileUtils::GetAllDirectoriesInDirectory(folder.Path(), true);
    EXPECT_EQ(folders.back(), In("sub2/loop"));
    EXPECT_EQ(FileUtils::GetAllFilesInDirectory(folder.Path(), true).size(), 5u);
}

TEST_F(FileUtilsListingTest, DirectorySizeAddsUpAllFilesAndThrowsForAMissingFolder) {
    EXPECT_EQ(FileUtils::GetDirectorySize(folder.Path()), 5 * 5);
    EXPECT_THROW(FileUtils::GetDirectorySize(folder / "missing"), fs::filesystem_error);
}

TEST(FileUtilsCorrectFileName, RemovesOnlyTheRejectedCharacters) {
    const std::string everyRejected("/\n\r\t\0\f`?*\\<>|\":", 15);
    const struct {
        std::string name;
        std::string corrected;
    } cases[] = {
        {"Team: Reds/Blues?.json", "Team RedsBlues.json"},
        {"a" + everyRejected + "b", "ab"},
        {"Zoë's card #1 (v2).json", "Zoë's card #1 (v2).json"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileUtils::CorrectFileName(c.name), c.corrected) << c.name;
}

TEST(FileUtilsCreationTimeComparer, PutsTheEarlierMadeFileFirst) {
    TemporaryFolder folder;
    WriteRaw(folder / "z-made-first.json", "{}");
    // Lets the clock of the file system move on between the two files.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    WriteRaw(folder / "a-made-second.json", "{}");

    std::vector<std::string> paths{folder / "a-made-second.json", folder / "z-made-first.json"};
    std::sort(paths.begin(), paths.end(), FileUtils::CreationTimeComparer{});
    EXPECT_EQ(paths, (std::vector<std::string>{folder / "z-made-first.json",
                                               folder / "a-made-second.json"}));
}

}  // namespace
}  // namespace tollavex::storage_test
