#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/ImageCodec.h"

namespace tollavex {
namespace {

// Left half `left`, right half `right` (BGR or BGRA as the matrix type says).
cv::Mat Halves(int width, int height, int type, cv::Scalar left, cv::Scalar right) {
    cv::Mat m(height, width, type, right);
    m(cv::Rect(0, 0, width / 2, height)).setTo(left);
    return m;
}

std::vector<uint8_t> Encode(const char* ext, const cv::Mat& m) {
    std::vector<uint8_t> out;
    cv::imencode(ext, m, out);
    return out;
}

// An APP1 segment with one EXIF orientation entry, placed right after the start marker.
std::vector<uint8_t> WithExifOrientation(std::vector<uint8_t> jpeg, uint16_t orientation) {
    std::vector<uint8_t> app1{0xFF,
                              0xE1,
                              0x00,
                              34,
                              'E',
                              'x',
                              'i',
                              'f',
                              0,
                              0,
                              'I',
                              'I',
                              42,
                              0,
                              8,
                              0,
                              0,
                              0,  // little-endian TIFF, IFD at 8
                              1,
                              0,  // one entry
                              0x12,
                              0x01,
                              3,
                              0,
                              1,
                              0,
                              0,
                              0,  // orientation, SHORT, count 1
                              uint8_t(orientation),
                              0,
                              0,
                              0,  // its value
                              0,
                              0,
                              0,
                              0};  // no next IFD
    jpeg.insert(jpeg.begin() + 2, app1.begin(), app1.end());
    return jpeg;
}

TEST(ImageCodec, PngKeepsStraightColourAndAlphaThroughARoundTrip) {
    std::vector<Color32> pixels{
        {255, 128, 0, 255}, {10, 200, 90, 128}, {255, 255, 255, 64}, {0, 0, 0, 0}};
    auto texture = Texture::FromPixels32(2, 2, pixels);
    auto png = ImageCodec::EncodePNG(*texture);
    ASSERT_FALSE(png.empty());
    auto back = ImageCodec::Decode(png, 0, "round trip");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetWidth(), 2);
    std::vector<Color32> seen = back->GetPixels32();
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Premultiplied storage loses a little colour precision at low alpha.
        int slack = pixels[i].a == 255 ? 0 : 255 / std::max<int>(1, pixels[i].a) + 1;
        EXPECT_NEAR(seen[i].r, pixels[i].r, slack) << i;
        EXPECT_NEAR(seen[i].g, pixels[i].g, slack) << i;
        EXPECT_EQ(seen[i].a, pixels[i].a) << i;
    }
    // The file on disk is straight alpha: the half-transparent green is stored as itself.
    cv::Mat file = cv::imdecode(png, cv::IMREAD_UNCHANGED);
    ASSERT_EQ(file.channels(), 4);
    cv::Vec4b stored = file.at<cv::Vec4b>(1, 1);  // bottom right is row 1
    EXPECT_NEAR(stored[1], 200, 1);
    EXPECT_EQ(stored[3], 128);
}

TEST(ImageCodec, JpegDecodesOpaqueAndHonoursExifOrientation) {
    auto plain = Encode(".jpg", Halves(40, 20, CV_8UC3, {0, 0, 255}, {255, 0, 0}));
    auto texture = ImageCodec::Decode(plain);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetWidth(), 40);
    EXPECT_EQ(texture->GetPixel32(2, 10).a, 255);
    EXPECT_GT(texture->GetPixel32(2, 10).r, 200);  // red on the left

    // Orientation 6: shown turned a quarter clockwise, so the left (red) half goes to the top.
    auto turned = ImageCodec::Decode(WithExifOrientation(plain, 6));
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->GetWidth(), 20);
    EXPECT_EQ(turned->GetHeight(), 40);
    EXPECT_GT(turned->GetPixel32(10, 37).r, 200);
    EXPECT_GT(turned->GetPixel32(10, 2).b, 200);
}

TEST(ImageCodec, LongerSideIsCappedWithAreaFiltering) {
    struct Case {
        const char* ext;
        int width, height, maxSize, expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {".jpg", 4000, 3000, 512, 512, 384},  // decoded at a quarter first, then filtered
        {".jpg", 3000, 4000, 600, 450, 600}, {".png", 300, 200, 100, 100, 67},
        {".png", 300, 200, 0, 300, 200},     {".png", 300, 200, 400, 300, 200},
    };
    for (const auto& c : cases) {
        auto bytes = Encode(c.ext, Halves(c.width, c.height, CV_8UC3, {0, 0, 255}, {255, 0, 0}));
        auto texture = ImageCodec::Decode(bytes, c.maxSize);
        ASSERT_TRUE(texture) << c.ext << " " << c.width;
        EXPECT_EQ(texture->GetWidth(), c.expectedWidth) << c.ext << " " << c.width;
        EXPECT_EQ(texture->GetHeight(), c.expectedHeight) << c.ext << " " << c.width;
    }

    // One-pixel stripes average to grey rather than alias.
    cv::Mat stripes(64, 64, CV_8UC3, cv::Scalar(0, 0, 0));
    for (int x = 0; x < 64; x += 2)
        stripes.col(x).setTo(cv::Scalar(255, 255, 255));
    auto grey = ImageCodec::Decode(Encode(".png", stripes), 16);
    ASSERT_TRUE(grey);
    EXPECT_NEAR(grey->GetPixel32(7, 7).g, 128, 2);
}

TEST(ImageCodec, ScalingDownKeepsColourAtTransparentEdges) {
    // Opaque red beside fully transparent pixels whose hidden colour is green.
    auto bytes = Encode(".png", Halves(64, 8, CV_8UC4, {0, 0, 255, 255}, {0, 255, 0, 0}));
    auto texture = ImageCodec::Decode(bytes, 16);
    ASSERT_TRUE(texture);
    for (int x = 0; x < 16; ++x) {
        Color32 c = texture->GetPixel32(x, 1);
        if (c.a > 0) {
            EXPECT_LT(c.g, 8) << "green bled in at x = " << x;
        }
    }
}

TEST(ImageCodec, DamagedTruncatedAndForeignBytesGiveNoPictureAndOneLogLine) {
    auto png = Encode(".png", Halves(64, 64, CV_8UC4, {0, 0, 255, 255}, {255, 0, 0, 128}));
    auto jpeg = Encode(".jpg", Halves(64, 64, CV_8UC3, {0, 0, 255}, {255, 0, 0}));
    auto cut = [](std::vector<uint8_t> b, size_t keep) {
        b.resize(keep);
        return b;
    };
    auto corruptPngData = png;
    for (size_t i = 60; i < 90 && i < corruptPngData.size(); ++i)
        corruptPngData[i] ^= 0x5A;
    auto hugePng = png;  // IHDR width and height at bytes 16..23
    for (size_t i : {16u, 20u})
        hugePng[i] = 0x00, hugePng[i + 1] = 0x01, hugePng[i + 2] = 0x86, hugePng[i + 3] = 0xA0;
    auto zeroWidthJpeg = jpeg;
    for (size_t i = 2; i + 8 < zeroWidthJpeg.size(); ++i) {
        if (zeroWidthJpeg[i] == 0xFF && zeroWidthJpeg[i + 1] == 0xC0) {
            zeroWidthJpeg[i + 7] = 0, zeroWidthJpeg[i + 8] = 0;
            break;
        }
    }
    auto garbageAfterStart = jpeg;
    std::fill(garbageAfterStart.begin() + 3, garbageAfterStart.begin() + 40, 0x11);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"foreign", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}},
        {"png signature only", cut(png, 8)},
        {"png cut in its header", cut(png, 20)},
        {"png cut in half", cut(png, png.size() / 2)},
        {"png without its end chunk", cut(png, png.size() - 12)},
        {"png with damaged pixel data", corruptPngData},
        {"png declaring 100000 x 100000", hugePng},
        {"jpeg cut before its scan", cut(jpeg, 200)},
        {"jpeg cut in half", cut(jpeg, jpeg.size() / 2)},
        {"jpeg without its end marker", cut(jpeg, jpeg.size() - 2)},
        {"jpeg with a zero width", zeroWidthJpeg},
        {"jpeg with garbage after its start", garbageAfterStart},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_FALSE(ImageCodec::Decode(c.bytes, 0, "photo.bin")) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1u) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "photo.bin")) << c.what;
    }
    EXPECT_TRUE(ImageCodec::Decode(png));
    EXPECT_TRUE(ImageCodec::Decode(jpeg));
}

}  // namespace
}  // namespace tollavex
