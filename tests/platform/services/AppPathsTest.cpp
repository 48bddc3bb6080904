#include "platform/services/AppPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

namespace fs = std::filesystem;

TEST(AppPathsTest, AnInstalledProgramFindsTheAssetsBesideItsPrefix) {
    test::TemporaryFolder root;
    fs::create_directories(root / "usr/bin");
    fs::create_directories(root / "usr/share/tollavex/data");
    fs::create_directories(root / "build/app");
    fs::create_directories(root / "odd/bin");
    // A file where the folder should be is no assets folder.
    fs::create_directories(root / "odd/share");
    std::ofstream(root / "odd/share/tollavex") << "not a folder";

    struct Case {
        std::string executable;
        std::string expected;
    };
    const Case cases[] = {
        {root / "usr/bin/tollavex", root / "usr/share/tollavex"},
        {root / "usr/bin/tollavex-admin", root / "usr/share/tollavex"},
        {root / "build/app/tollavex", TOLLAVEX_ASSETS_DIR},
        {root / "odd/bin/tollavex", TOLLAVEX_ASSETS_DIR},
        {"", TOLLAVEX_ASSETS_DIR},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppPaths::DefaultShippedAssetsPath(c.executable), c.expected) << c.executable;
}

TEST(AppPathsTest, TheRunningProgramIsKnown) {
    const fs::path executable = AppPaths::RunningExecutable();
    EXPECT_TRUE(fs::is_regular_file(executable)) << executable;
    // The tests run from the build folder, so they read the source tree's assets.
    EXPECT_EQ(AppPaths::DefaultShippedAssetsPath(executable), TOLLAVEX_ASSETS_DIR);
}

}  // namespace
}  // namespace tollavex
