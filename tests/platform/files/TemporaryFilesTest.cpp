#include "platform/files/TemporaryFiles.h"

#include <gtest/gtest.h>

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
        {TemporaryFiles::DownloadPattern("players12345.png").replace(17, 6, "aZ09xQ"), true},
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
    make(root / "CustomizedCards" / ".2big.png.tmp-99-0", false);  // a write going on now
    make(root / "CustomizedCards" / "1big.png", true);
    make(root / "notes.part", true);

    const TemporaryFiles::Swept top = TemporaryFiles::RemoveLeftovers(root, false, 60s);
    EXPECT_EQ(top.files, 1u);
    const TemporaryFiles::Swept all = TemporaryFiles::RemoveLeftovers(root, true, 60s);
    EXPECT_EQ(all.files, 2u);
    EXPECT_EQ(all.bytes, 10u);
    EXPECT_FALSE(fs::exists(root / "PictureCache" / "PlayerPictures" / "a.png.Qw3rty.part"));
    EXPECT_TRUE(fs::exists(root / "CustomizedCards" / ".2big.png.tmp-99-0"));
    EXPECT_TRUE(fs::exists(root / "CustomizedCards" / "1big.png"));
    EXPECT_TRUE(fs::exists(root / "notes.part"));
    EXPECT_EQ(TemporaryFiles::RemoveLeftovers(root / "missing", true, 60s).files, 0u);
}

}  // namespace
}  // namespace tollavex
