#include <gtest/gtest.h>
#include <png.h>

#include <opencv2/imgcodecs.hpp>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/PngWriter.h"

namespace tollavex {
namespace {

// Straight RGBA, rows top down.
struct Picture {
    const char* what;
    int width, height;
    std::vector<uint8_t> rgba;

    PngWriter::RowSource Rows() const {
        return [this](int y, uint8_t* out) {
            std::memcpy(out, rgba.data() + static_cast<size_t>(y) * width * 4,
                        static_cast<size_t>(width) * 4);
        };
    }
};

// Kinds of rows a card has: flat colour, gradients, hard edges, transparent corners, noise.
Picture CardLike(const char* what, int width, int height, uint32_t seed) {
    Picture p{what, width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* px = &p.rgba[(static_cast<size_t>(y) * width + x) * 4];
            bool corner = std::hypot(std::min(x, width - 1 - x), std::min(y, height - 1 - y)) < 6;
            if (corner) {
                px[0] = px[1] = px[2] = px[3] = 0;
            } else if (y < height / 3) {
                px[0] = static_cast<uint8_t>(x * 255 / width), px[1] = 200,
                px[2] = static_cast<uint8_t>(y), px[3] = 255;
            } else if (y < 2 * height / 3) {
                px[0] = static_cast<uint8_t>(random()), px[1] = static_cast<uint8_t>(random());
                px[2] = static_cast<uint8_t>(random()), px[3] = static_cast<uint8_t>(random());
            } else {
                bool ink = (x / 7 + y / 5) % 3 == 0;
                px[0] = ink ? 40 : 230, px[1] = ink ? 30 : 190, px[2] = ink ? 10 : 60;
                px[3] = static_cast<uint8_t>(ink ? 255 : 128 + x % 128);
            }
        }
    }
    return p;
}

std::vector<uint8_t> DecodeWithLibpng(const std::vector<uint8_t>& file, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

std::vector<uint8_t> DecodeWithOpenCV(const std::vector<uint8_t>& file, int& width, int& height) {
    cv::Mat bgra = cv::imdecode(file, cv::IMREAD_UNCHANGED);
    if (bgra.empty() || bgra.type() != CV_8UC4)
        return {};
    width = bgra.cols;
    height = bgra.rows;
    std::vector<uint8_t> rgba(bgra.total() * 4);
    for (size_t i = 0; i < bgra.total(); ++i) {
        const uint8_t* p = bgra.data + i * 4;
        rgba[i * 4] = p[2], rgba[i * 4 + 1] = p[1], rgba[i * 4 + 2] = p[0], rgba[i * 4 + 3] = p[3];
    }
    return rgba;
}

TEST(PngWriter, EveryReaderSeesTheExactPixelsWhateverTheBands) {
    const Picture pictures[] = {
        CardLike("one pixel", 1, 1, 1),
        CardLike("odd sizes", 37, 23, 2),
        CardLike("a card", 730, 1024, 3),
    };
    for (const Picture& picture : pictures) {
        for (int bands : {1, 2, 3}) {
            std::string label = std::string(picture.what) + ", " + std::to_string(bands) + " bands";
            auto file =
                PngWriter::WriteInBands(picture.width, picture.height, picture.Rows(), bands);
            ASSERT_FALSE(file.empty()) << label;
            int width = 0, height = 0;
            EXPECT_TRUE(DecodeWithLibpng(file, width, height) == picture.rgba) << label;
            EXPECT_EQ(width, picture.width) << label;
            EXPECT_EQ(height, picture.height) << label;
            EXPECT_TRUE(DecodeWithOpenCV(file, width, height) == picture.rgba) << label;
        }
    }
}

TEST(PngWriter, AutomaticBandsGiveTheSameFileContent) {
    Picture card = CardLike("a big card", 900, 1300, 4);
    auto file = PngWriter::Write(card.width, card.height, card.Rows());
    int width = 0, height = 0;
    EXPECT_TRUE(DecodeWithLibpng(file, width, height) == card.rgba);
    // A picture with fewer rows than bands asked for still has one band a row.
    Picture flat = CardLike("two rows", 400, 2, 5);
    file = PngWriter::WriteInBands(flat.width, flat.height, flat.Rows(), 4);
    EXPECT_TRUE(DecodeWithLibpng(file, width, height) == flat.rgba);
}

TEST(PngWriter, SizesOutOfRangeGiveNothingAndOneError) {
    for (auto [width, height] : {std::pair{0, 10}, {10, -1}, {70000, 2}}) {
        LogCapture log;
        EXPECT_TRUE(PngWriter::Write(width, height, [](int, uint8_t*) {}).empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << width << "x" << height;
    }
}

}  // namespace
}  // namespace tollavex
