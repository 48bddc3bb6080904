#include <gtest/gtest.h>

#include <string>

#include "app/desktop/DesktopProcess.h"
#include "app/desktop/PictureCheck.h"

namespace tollavex::test {
namespace {

TEST(DesktopWindowTest, TheProgramRunsInAWindowUnderItsOwnXServer) {
    if (!IsOnPath("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed; the window test needs it";
    std::string whyNot;
    auto server = XvfbServer::Start(whyNot);
    ASSERT_TRUE(server) << whyNot;

    ScratchFolder scratch;
    const auto shot = scratch / "window.png";
    // A landscape window letterboxes the portrait screen; the script taps through it.
    const auto script = scratch.Write(
        "tap.json",
        R"([{"tapText": "Teams"}, {"waitUntilActive": "MainScene/HomeCanvas/SafeArea/Screens/TeamsScreen", "timeoutSeconds": 2}])");
    const auto result = RunApp({"--frames", "600", "--window-size", "800x600", "--script",
                                script.string(), "--screenshot", shot.string()},
                               scratch, {"DISPLAY=" + server->Display()});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err.find("running headless"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Window open"), std::string::npos) << result.err;
    auto picture = ReadPicture(shot);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetWidth(), 1080);
    EXPECT_FALSE(IsOneColour(*picture));
}

}  // namespace
}  // namespace tollavex::test
