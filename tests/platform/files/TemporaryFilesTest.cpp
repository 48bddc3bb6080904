#include "platform/files/TemporaryFiles.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/AtomicFile.h"
#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(TemporaryFilesTest, KnowsTheWritersTemporariesAndNothingElse) {
    struct Case {
        std::string name;
        bool temporary;
    };
    const Case cases[] = {
        {TemporaryFiles::AtomicWriteName("savedData", 4021, 7), true},
        {".17small.png.tmp-1-0", true},
        {TemporaryFiles::DownloadPattern("players12345.png", 77).replace(20, 6, "aZ09xQ"), true},
        {"players12345.png.aZ09xQ.part", true},
        {"savedData", false},
        {"17small.png", false},
        {".hidden", false},
        {".17small.png.tmp-1-", false},
        {".17small.png.tmp-x-2", false},
        {"17small.png.tmp-1-2", false},
        {"movie.part", false},
        {"players.png.ab-123.part", false},
        {"savedData.damaged-20240101-120000", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TemporaryFiles::IsTemporaryName(c.name), c.temporary) << c.name;
}

TEST(TemporaryFilesTest, RemovesOnlyOldTemporariesOfTheWriters) {
    test::TemporaryFolder folder;
    const fs::path root = folder.Path();
    fs::create_directories(root / "CustomizedCards");
    fs::create_directories(root / "PictureCache" / "PlayerPictures");
    const auto old = fs::file_time_type::clock::now() - 2h;
    auto make = [&](const fs::path& path, bool isOld) {
        std::ofstream(path) << "bytes";
        if (isOld)
            fs::last_write_time(path, old);
    };
    make(root / ".savedData.tmp-12-3", true);
    make(root / "CustomizedCards" / ".1big.png.tmp-12-4", true);
    make(root / "PictureCache" / "PlayerPictures" / "a.png.Qw3rty.part", true);
    // A write going on now, in this process: young, and its writer is here.
    const std::string ongoing = TemporaryFiles::AtomicWriteName("2big.png", ::getpid(), 0);
    make(root / "CustomizedCards" / ongoing, false);
    // Young, but its writer was killed.
    pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    make(root / "CustomizedCards" / TemporaryFiles::AtomicWriteName("3big.png", child, 0), false);
    make(root / "PictureCache" / ("b.png." + std::to_string(child) + ".kX81zz.part"), false);
    make(root / "CustomizedCards" / "1big.png", true);
    make(root / "notes.part", true);

    const TemporaryFiles::Swept top = TemporaryFiles::RemoveLeftovers(root, false, 60s);
    EXPECT_EQ(top.files, 1u);
    const TemporaryFiles::Swept all = TemporaryFiles::RemoveLeftovers(root, true, 60s);
    EXPECT_EQ(all.files, 4u);
    EXPECT_EQ(all.bytes, 20u);
    EXPECT_FALSE(fs::exists(root / "PictureCache" / "PlayerPictures" / "a.png.Qw3rty.part"));
    EXPECT_TRUE(fs::exists(root / "CustomizedCards" / ongoing));
    EXPECT_TRUE(fs::exists(root / "CustomizedCards" / "1big.png"));
    EXPECT_TRUE(fs::exists(root / "notes.part"));
    EXPECT_EQ(TemporaryFiles::RemoveLeftovers(root / "missing", true, 60s).files, 0u);
}

}  // namespace
}  // namespace tollavex
