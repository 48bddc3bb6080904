#include "platform/media/CameraCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>

#include "platform/engine/Log.h"
#include "platform/media/MediaPicture.h"
#include "platform/media/SegmentationTestKit.h"
#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

// Takes one picture; without a main-thread context the answer comes on a pool thread.
std::optional<std::string> TakeOne(CameraCapture& camera, int maxSize) {
    std::promise<std::optional<std::string>> answer;
    auto future = answer.get_future();
    EXPECT_EQ(camera.TakePicture(
                  maxSize, [&answer](std::optional<std::string> path) { answer.set_value(path); }),
              MediaPermission::Granted);
    if (future.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "the camera never answered";
        return std::nullopt;
    }
    return future.get();
}

// OpenCV opens a picture file as a one-frame source, which stands in for a device here.
TEST(CameraCapture, PhotoOfTheSourceIsWrittenAsACappedJpeg) {
    test::TemporaryFolder folder;
    const std::string source = folder / "frame.png";
    test::WritePlainPicture(source, 1600, 1200);
    CameraCapture camera({.device = source, .outputFolder = folder / "taken"});

    auto path = TakeOne(camera, 512);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(std::filesystem::path(*path).parent_path(), std::filesystem::path(folder / "taken"));
    EXPECT_EQ(std::filesystem::path(*path).extension(), ".jpg");
    auto photo = MediaPicture::LoadPicture(*path, 0);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->GetWidth(), 512);
    EXPECT_EQ(photo->GetHeight(), 384);

    auto second = TakeOne(camera, 512);
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(*second, *path) << "each photo gets its own file";
}

TEST(CameraCapture, NoCameraAnswersNone) {
    test::TemporaryFolder folder;
    CameraCapture camera({.device = folder / "no-such-video", .outputFolder = folder / "taken"});
    LogCapture log;
    EXPECT_EQ(TakeOne(camera, 512), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not open the camera"));
    EXPECT_FALSE(std::filesystem::exists(folder / "taken"));
}

}  // namespace
}  // namespace tollavex
