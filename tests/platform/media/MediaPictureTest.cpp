#include "platform/media/MediaPicture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/engine/Log.h"
#include "platform/media/SegmentationTestKit.h"
#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

TEST(MediaPicture, LongerSideIsCappedAndSmallPicturesStay) {
    test::TemporaryFolder folder;
    struct Case {
        const char* file;
        int width, height, maxSize;
        int expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {"landscape.jpg", 4000, 3000, 512, 512, 384}, {"portrait.jpg", 3000, 4000, 512, 384, 512},
        {"small.png", 300, 200, 512, 300, 200},       {"exact.png", 512, 100, 512, 512, 100},
        {"uncapped.png", 900, 600, 0, 900, 600},
    };
    for (const Case& c : cases) {
        const std::string path = folder / c.file;
        test::WritePlainPicture(path, c.width, c.height);
        auto picture = MediaPicture::LoadPicture(path, c.maxSize);
        ASSERT_NE(picture, nullptr) << c.file;
        EXPECT_EQ(picture->GetWidth(), c.expectedWidth) << c.file;
        EXPECT_EQ(picture->GetHeight(), c.expectedHeight) << c.file;
    }
}

TEST(MediaPicture, UnreadableFilesGiveNoneWithALogLine) {
    test::TemporaryFolder folder;
    std::ofstream(folder / "broken.jpg", std::ios::binary) << "\xFF\xD8\xFF not really a JPEG";
    std::ofstream(folder / "empty.png", std::ios::binary);
    for (const std::string& path :
         {folder / "broken.jpg", folder / "empty.png", folder / "missing.png", folder.Path()}) {
        LogCapture log;
        EXPECT_EQ(MediaPicture::LoadPicture(path, 512), nullptr) << path;
        EXPECT_GE(log.Count(LogLevel::Warning), 1u) << path;
    }
}

}  // namespace
}  // namespace tollavex
