#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include <string>
#include <vector>

#include "cards/pictures/PictureFixtures.h"
#include "cards/pictures/TextureUtils.h"
#include "platform/engine/Log.h"
#include "platform/render/ImageCodec.h"

namespace tollavex {
namespace {

using picturetest::PictureFromMap;
using picturetest::TemporaryFolder;
using picturetest::WriteBytes;

TEST(TextureUtilsFile, DecodesPngWithAlphaAndJpeg) {
    TemporaryFolder folder;
    auto source = PictureFromMap({"#.#", ".##"});
    WriteBytes(folder / "card.png", ImageCodec::EncodePNG(*source));
    auto png = TextureUtils::GetTexture2D(folder / "card.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->GetPixels32(), source->GetPixels32());

    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(cv::imencode(".jpg", cv::Mat(6, 8, CV_8UC3, cv::Scalar(40, 90, 200)), jpeg));
    WriteBytes(folder / "photo.jpg", jpeg);
    auto photo = TextureUtils::GetTexture2D(folder / "photo.jpg");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->GetWidth(), 8);
    EXPECT_EQ(photo->GetHeight(), 6);
    EXPECT_EQ(photo->GetPixel32(3, 3).a, 255);
}

TEST(TextureUtilsFile, UnreadableOrDamagedFileGivesNoneAndOneLogLine) {
    TemporaryFolder folder;
    const auto png = ImageCodec::EncodePNG(*PictureFromMap({"##+.", ".##+", "+.##"}));
    struct Case {
        const char* what;
        std::string path;
        std::vector<uint8_t> bytes;  // written unless the case is about a missing file
        bool write;
    };
    const std::vector<Case> cases{
        {"missing", folder / "missing.png", {}, false},
        {"a folder", folder / "", {}, false},
        {"empty", folder / "empty.png", {}, true},
        {"truncated", folder / "truncated.png", {png.begin(), png.begin() + png.size() / 2}, true},
        {"header only", folder / "header.png", {png.begin(), png.begin() + 8}, true},
        {"not a picture", folder / "text.png", {'h', 'e', 'l', 'l', 'o'}, true},
    };
    for (const auto& c : cases) {
        if (c.write)
            WriteBytes(c.path, c.bytes);
        LogCapture log;
        EXPECT_FALSE(TextureUtils::GetTexture2D(c.path)) << c.what;
        ASSERT_EQ(log.Entries().size(), 1u) << c.what;
        EXPECT_NE(log.Entries()[0].message.find(c.path), std::string::npos) << c.what;
    }
}

}  // namespace
}  // namespace tollavex
