#include "cards/store/CardFilesSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/AppPaths.h"
#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A data folder after a few killed saves: cards 1 and 2 are saved, 2 lost its small picture.
class CardFilesSweepTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousDataPath = AppPaths::PersistentDataPath();
        AppPaths::SetPersistentDataPath(folder.Path());
        fs::create_directories(Cards());
        fs::create_directories(Photos());
        for (const char* name : {"1big.png", "1small.png", "2big.png", "3big.png", "3small.png",
                                 "-4big.png", "007big.png", "cover.png"})
            Make(Cards() / name, true);
        Make(Cards() / "5big.png", false);  // a card being saved right now
        for (const char* name : {"1.png", "3.png"})
            Make(Photos() / name, true);
        Make(Cards() / ".2small.png.tmp-77-1", true);
    }
    void TearDown() override { AppPaths::SetPersistentDataPath(previousDataPath); }

    fs::path Cards() const { return fs::path(folder.Path()) / "CustomizedCards"; }
    fs::path Photos() const { return fs::path(folder.Path()) / "PlayerImages"; }
    void Make(const fs::path& path, bool old) {
        std::ofstream(path) << "png";
        if (old)
            fs::last_write_time(path, fs::file_time_type::clock::now() - 2h);
    }
    CardFilesSweepRequest Request(bool removeOrphans) const {
        CardFilesSweepRequest request;
        request.dataFolder = folder.Path();
        request.cardIds = {1, 2};
        request.startedAt = fs::file_time_type::clock::now() - 1min;
        request.removeOrphans = removeOrphans;
        return request;
    }
    static std::vector<std::string> Names(std::vector<std::string> paths) {
        for (std::string& path : paths)
            path = fs::path(path).parent_path().filename().string() + "/" +
                   fs::path(path).filename().string();
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    test::TemporaryFolder folder;
    std::string previousDataPath;
};

TEST_F(CardFilesSweepTest, RemovesLeftoversAndPicturesOfNoCardAndFindsMissingOnes) {
    const CardFilesSweepResult result = SweepCardFiles(Request(true));
    EXPECT_EQ(result.leftovers.files, 1u);
    EXPECT_EQ(Names(result.orphans),
              (std::vector<std::string>{"CustomizedCards/-4big.png", "CustomizedCards/3big.png",
                                        "CustomizedCards/3small.png", "PlayerImages/3.png"}));
    EXPECT_EQ(result.missingPictures, std::vector<int64_t>{2});
    for (const char* kept :
         {"1big.png", "1small.png", "2big.png", "5big.png", "007big.png", "cover.png"})
        EXPECT_TRUE(fs::exists(Cards() / kept)) << kept;
    EXPECT_TRUE(fs::exists(Photos() / "1.png"));
    EXPECT_FALSE(fs::exists(Photos() / "3.png"));
}

TEST_F(CardFilesSweepTest, KeepsPicturesOfNoCardWhenAskedTo) {
    const CardFilesSweepResult result = SweepCardFiles(Request(false));
    EXPECT_EQ(result.orphans.size(), 4u);
    EXPECT_TRUE(fs::exists(Cards() / "3big.png"));
    EXPECT_TRUE(fs::exists(Photos() / "3.png"));
}

}  // namespace
}  // namespace tollavex
