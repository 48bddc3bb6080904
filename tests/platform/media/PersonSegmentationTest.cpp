#include "platform/media/PersonSegmentation.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/media/MediaPicture.h"
#include "platform/media/SegmentationTestKit.h"
#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

// One run of the network: it costs about a second.
TEST(PersonSegmentation, PortraitGivesAnOpaquePersonOnATransparentBackground) {
    TOLLAVEX_REQUIRE_SEGMENTATION_MODEL();
    auto portrait = MediaPicture::LoadPicture(test::ASTRONAUT_PATH, 512);
    ASSERT_NE(portrait, nullptr);

    PersonSegmentation segmentation;
    EXPECT_FALSE(segmentation.IsLoaded());
    auto mask = segmentation.Process(*portrait);
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(segmentation.IsLoaded());
    EXPECT_EQ(segmentation.GetMask(), mask);
    ASSERT_EQ(mask->GetWidth(), 512);
    ASSERT_EQ(mask->GetHeight(), 512);

    struct Spot {
        const char* what;
        int x, y;  // from the top-left corner
        bool person;
    };
    const Spot spots[] = {
        {"top-left corner (flag)", 4, 4, false},
        {"top-right corner (wall)", 507, 4, false},
        {"wall beside the head", 360, 60, false},
        {"face", 225, 110, true},
        {"hair", 225, 40, true},
        {"suit", 120, 400, true},
    };
    for (const Spot& spot : spots) {
        const int value = test::MaskAtTopDown(*mask, spot.x, spot.y);
        if (spot.person)
            EXPECT_GE(value, 230) << spot.what;
        else
            EXPECT_LE(value, 25) << spot.what;
    }
}

TEST(PersonSegmentation, MissingModelFailsOnlyWhenUsed) {
    test::TemporaryFolder folder;
    auto picture = Texture::Create(8, 8);
    ASSERT_NE(picture, nullptr);

    PersonSegmentation segmentation(folder / "absent.onnx");  // creating it reads nothing
    EXPECT_FALSE(segmentation.IsLoaded());
    try {
        segmentation.Process(*picture);
        FAIL() << "Process without a model must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(folder / "absent.onnx"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(segmentation.GetMask(), nullptr);
}

TEST(PersonSegmentation, DamagedModelAndDisposedRunnerThrow) {
    test::TemporaryFolder folder;
    {
        std::FILE* file = std::fopen((folder / "damaged.onnx").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("not a network", file);
        std::fclose(file);
    }
    PersonSegmentation damaged(folder / "damaged.onnx");
    EXPECT_THROW(damaged.Load(), std::runtime_error);

    PersonSegmentation disposed(folder / "damaged.onnx");
    disposed.Dispose();
    EXPECT_TRUE(disposed.IsDisposed());
    auto picture = Texture::Create(8, 8);
    EXPECT_THROW(disposed.Process(*picture), std::runtime_error);
}

}  // namespace
}  // namespace tollavex
