#include <gtest/gtest.h>
#include <png.h>

#include <opencv2/imgcodecs.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/PictureDecoders.h"

namespace tollavex {
namespace {

// A PNG in one of libpng's simple layouts, palette ones with their colour map.
std::vector<uint8_t> WritePng(uint32_t format, const std::vector<uint8_t>& pixels, int width,
                              const std::vector<uint8_t>& colourMap = {}) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<uint32_t>(width);
    image.height = 1;
    image.format = format;
    image.colormap_entries = static_cast<uint32_t>(colourMap.size() / 4);
    png_alloc_size_t size = 0;
    const void* map = colourMap.empty() ? nullptr : colourMap.data();
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, map))
        return {};
    std::vector<uint8_t> file(size);
    if (!png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, map))
        return {};
    return file;
}

std::vector<uint8_t> WriteWithOpenCv(const cv::Mat& picture) {
    std::vector<uint8_t> file;
    cv::imencode(".png", picture, file);
    return file;
}

TEST(PictureDecoders, EveryPngLayoutComesOutAsStraightEightBitBgra) {
    // Two pixels each: blue, green, red, alpha.
    const cv::Mat deep = [] {
        cv::Mat m(1, 2, CV_16UC4);
        m.at<cv::Vec4w>(0, 0) = {50 * 257, 100 * 257, 200 * 257, 65535};
        m.at<cv::Vec4w>(0, 1) = {30 * 257, 20 * 257, 10 * 257, 128 * 257};
        return m;
    }();
    const cv::Mat deepGrey = [] {
        cv::Mat m(1, 2, CV_16UC1);
        m.at<uint16_t>(0, 0) = 90 * 257;
        m.at<uint16_t>(0, 1) = 65535;
        return m;
    }();
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        std::vector<uint8_t> bgra;
    };
    const Case cases[] = {
        {"grey", WritePng(PNG_FORMAT_GRAY, {90, 255}, 2), {90, 90, 90, 255, 255, 255, 255, 255}},
        {"grey and alpha",
         WritePng(PNG_FORMAT_GA, {90, 255, 40, 0}, 2),
         {90, 90, 90, 255, 40, 40, 40, 0}},
        {"colour",
         WritePng(PNG_FORMAT_RGB, {200, 100, 50, 10, 20, 30}, 2),
         {50, 100, 200, 255, 30, 20, 10, 255}},
        {"palette with a transparent entry",
         WritePng(PNG_FORMAT_RGBA_COLORMAP, {1, 0}, 2, {200, 100, 50, 255, 10, 20, 30, 0}),
         {30, 20, 10, 0, 50, 100, 200, 255}},
        {"16-bit colour and alpha", WriteWithOpenCv(deep), {50, 100, 200, 255, 30, 20, 10, 128}},
        {"16-bit grey", WriteWithOpenCv(deepGrey), {90, 90, 90, 255, 255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.file.empty()) << c.what;
        std::string why;
        const auto picture = DecodePng(c.file, why);
        ASSERT_TRUE(picture) << c.what << ": " << why;
        EXPECT_EQ(picture->width, 2) << c.what;
        EXPECT_EQ(picture->height, 1) << c.what;
        EXPECT_EQ(picture->bgra, c.bgra) << c.what;
    }
}

TEST(PictureDecoders, EachExifOrientationShowsThePictureUpright) {
    // Stored 3 x 2, each pixel's blue byte its index: 0 1 2 / 3 4 5.
    struct Case {
        int orientation;
        int width, height;
        std::vector<uint8_t> shown;  // stored indices, shown row by row
    };
    const Case cases[] = {
        {1, 3, 2, {0, 1, 2, 3, 4, 5}}, {2, 3, 2, {2, 1, 0, 5, 4, 3}},
        {3, 3, 2, {5, 4, 3, 2, 1, 0}}, {4, 3, 2, {3, 4, 5, 0, 1, 2}},
        {5, 2, 3, {0, 3, 1, 4, 2, 5}}, {6, 2, 3, {3, 0, 4, 1, 5, 2}},
        {7, 2, 3, {5, 2, 4, 1, 3, 0}}, {8, 2, 3, {2, 5, 1, 4, 0, 3}},
        {9, 3, 2, {0, 1, 2, 3, 4, 5}},  // out of range: as stored
    };
    for (const Case& c : cases) {
        DecodedPicture picture{3, 2, {}};
        for (uint8_t i = 0; i < 6; ++i)
            picture.bgra.insert(picture.bgra.end(), {i, 0, 0, 255});
        ApplyExifOrientation(picture, c.orientation);
        ASSERT_EQ(picture.width, c.width) << c.orientation;
        ASSERT_EQ(picture.height, c.height) << c.orientation;
        std::vector<uint8_t> shown;
        for (size_t i = 0; i < picture.bgra.size(); i += 4)
            shown.push_back(picture.bgra[i]);
        EXPECT_EQ(shown, c.shown) << c.orientation;
    }
}

TEST(PictureDecoders, ExifOrientationIsReadInEitherByteOrderAndDamageMeansUpright) {
    const std::vector<uint8_t> little = {'E', 'x', 'i',  'f',  0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0,
                                         1,   0,   0x12, 0x01, 3, 0, 1,   0,   0,  0, 6, 0, 0, 0};
    const std::vector<uint8_t> big = {'E', 'x', 'i',  'f',  0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8,
                                      0,   1,   0x01, 0x12, 0, 3, 0,   0,   0, 1,  0, 8, 0, 0};
    auto with = [](std::vector<uint8_t> bytes, size_t at, uint8_t value) {
        bytes[at] = value;
        return bytes;
    };
    auto cut = [](std::vector<uint8_t> bytes, size_t keep) {
        bytes.resize(keep);
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> app1;
        int orientation;
    };
    const Case cases[] = {
        {"little-endian", little, 6},
        {"big-endian", big, 8},
        {"not EXIF", with(little, 0, 'X'), 1},
        {"unknown byte order", with(little, 6, 'Q'), 1},
        {"directory past the end", with(little, 10, 200), 1},
        {"entry cut off", cut(little, 20), 1},
        {"value out of range", with(little, 24, 9), 1},
        {"wrong value type", with(little, 18, 4), 1},
        {"empty", {}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExifOrientation(c.app1), c.orientation) << c.what;
}

}  // namespace
}  // namespace tollavex
