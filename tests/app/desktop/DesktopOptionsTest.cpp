#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/admin/AdminProcess.h"
#include "app/desktop/DesktopProcess.h"
#include "app/desktop/PictureCheck.h"
#include "platform/device/DeviceInfo.h"

namespace tollavex::test {
namespace {

TEST(DesktopOptionsTest, BadOptionsExitWithStatusTwoAndNameTheProblem) {
    ScratchFolder scratch;
    const std::string missing = (scratch / "missing").string();
    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"positional"}, "unknown option \"positional\""},
        {{"--headless", "--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number"},
        {{"--frames", "12x"}, "--frames needs a whole number"},
        {{"--frames", "99999999999999999999"}, "--frames needs a whole number"},
        {{"--frames=3", "--frames", "4"}, "--frames is given more than once"},
        {{"--window-size", "540"}, "--window-size needs WIDTHxHEIGHT"},
        {{"--window-size", "10x10"}, "--window-size needs WIDTHxHEIGHT"},
        {{"--window-size", "540x-960"}, "--window-size needs WIDTHxHEIGHT"},
        {{"--fixed-dt", "0"}, "--fixed-dt needs seconds"},
        {{"--fixed-dt", "nan"}, "--fixed-dt needs seconds"},
        {{"--fixed-dt", "2"}, "--fixed-dt needs seconds"},
        {{"--safe-area", "0,0,1080"}, "--safe-area needs x,y,w,h"},
        {{"--safe-area", "0,0,0,100"}, "--safe-area needs x,y,w,h"},
        {{"--seed", "-3"}, "--seed needs a whole number"},
        {{"--seed", "twelve"}, "--seed needs a whole number"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--version=2"}, "--version takes no value"},
        {{"--data-dir="}, "--data-dir needs a non-empty value"},
        {{"--remote-config", "config.json"}, "--remote-config \"config.json\" is not an http://"},
        {{"--assets-dir", missing}, "--assets-dir \"" + missing + "\" is not a folder"},
        {{"--screenshot", missing + "/shot.png"}, "does not exist"},
        {{"--screenshot", scratch.Path().string()}, "is a folder"},
        {{"--headless", "--script", missing + ".json"}, "is not a readable file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const auto result = RunApp(c.args, scratch);
        EXPECT_EQ(result.exitStatus, 2) << result.err;
        EXPECT_NE(result.err.find(c.fragment), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
}

TEST(DesktopOptionsTest, HelpNamesEveryOption) {
    ScratchFolder scratch;
    const auto result = RunApp({"--help"}, scratch);
    EXPECT_EQ(result.exitStatus, 0);
    for (const char* flag : {"--headless", "--data-dir", "--assets-dir", "--frames", "--screenshot",
                             "--window-size", "--fixed-dt", "--script", "--safe-area",
                             "--remote-config", "--seed", "--version", "--help"})
        EXPECT_NE(result.out.find(flag), std::string::npos) << flag;
}

TEST(DesktopOptionsTest, BothProgramsPrintTheWholeNumberVersionTheUpdatePromptCompares) {
    const std::string version = DeviceInfo::InstalledVersion();
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(version.find_first_not_of("0123456789"), std::string::npos) << version;

    ScratchFolder scratch;
    const auto app = RunApp({"--version"}, scratch);
    EXPECT_EQ(app.exitStatus, 0) << app.err;
    EXPECT_EQ(app.out, "tollavex " + version + "\n");
    const auto admin = RunAdmin({"--version"}, scratch.Path());
    EXPECT_EQ(admin.exitStatus, 0) << admin.err;
    EXPECT_EQ(admin.out, "tollavex-admin " + version + "\n");
}

TEST(DesktopOptionsTest, HeadlessRunDrawsTheScreenAndWritesTheLastFrame) {
    ScratchFolder scratch;
    const auto shot = scratch / "last.png";
    const auto data = scratch / "data" / "nested";
    const auto result =
        RunApp({"--headless", "--frames", "3", "--screenshot", shot.string(), "--data-dir",
                data.string(), "--assets-dir", TOLLAVEX_ASSETS_DIR, "--safe-area", "0,0,1080,1800",
                "--fixed-dt=0.02", "--window-size", "600x900"},
               scratch);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_TRUE(std::filesystem::is_directory(data));
    auto picture = ReadPicture(shot);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetWidth(), 1080);
    EXPECT_EQ(picture->GetHeight(), 1920);
    EXPECT_FALSE(IsOneColour(*picture));
}

TEST(DesktopOptionsTest, WithoutADisplayTheProgramRunsHeadlessAndSaysSo) {
    ScratchFolder scratch;
    const auto shot = scratch / "fallback.png";
    // RunApp removes every display variable from the child's environment.
    const auto result = RunApp({"--frames", "2", "--screenshot", shot.string()}, scratch);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.err.find("running headless"), std::string::npos) << result.err;
    EXPECT_TRUE(ReadPicture(shot));
}

}  // namespace
}  // namespace tollavex::test
