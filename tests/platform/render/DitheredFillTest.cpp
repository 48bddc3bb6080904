#include "platform/render/DitheredFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Texture.h"

namespace tollavex {
namespace {

// A soft gradient across a card-wide row: about ten steps of eight bits over 730 pixels.
constexpr int kWidth = 730, kHeight = 64;
constexpr float kFrom = 0.40f, kTo = 0.44f;

float Exact(int x) {
    return kFrom + (kTo - kFrom) * static_cast<float>(x) / (kWidth - 1);
}

TEST(DitheredFill, ASoftGradientKeepsItsSlopeWithoutBands) {
    auto texture = Texture::Create(kWidth, kHeight);
    DitheredFill(*texture, [](int, std::span<Color> row) {
        for (size_t x = 0; x < row.size(); ++x) {
            const float v = Exact(static_cast<int>(x));
            row[x] = {v, v, v, 1};
        }
    });
    // Plain rounding turns the slope into stairs about seventy pixels wide: over a small
    // neighbourhood its mean is off by up to half a step. Dithered, the mean follows the slope.
    constexpr int window = 16, rows = 16;
    double roundedError = 0, ditheredError = 0;
    for (int x0 = 0; x0 + window <= kWidth; x0 += window / 2) {
        double exact = 0, rounded = 0, dithered = 0;
        for (int x = x0; x < x0 + window; ++x) {
            exact += Exact(x);
            rounded += std::lround(Exact(x) * 255) / 255.0;
            for (int row = 0; row < rows; ++row)
                dithered += texture->GetPixel32(x, row).r / 255.0 / rows;
        }
        roundedError = std::max(roundedError, std::abs(rounded - exact) / window);
        ditheredError = std::max(ditheredError, std::abs(dithered - exact) / window);
    }
    EXPECT_GT(roundedError, 0.3 / 255) << "the case shows stairs when rounded";
    EXPECT_LT(ditheredError, roundedError / 2)
        << "dithered, the stairs are gone: " << ditheredError * 255;
}

TEST(DitheredFill, TranslucentAndOutOfRangeColoursStayValidPremultipliedPixels) {
    auto texture = Texture::Create(64, 64);
    DitheredFill(*texture, [](int y, std::span<Color> row) {
        for (size_t x = 0; x < row.size(); ++x)
            row[x] = {1.6f, -0.2f, 0.7f, static_cast<float>(x + y) / 126.0f - 0.1f};
    });
    const uint8_t* data = texture->GetData();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint32_t word =
                reinterpret_cast<const uint32_t*>(data + y * texture->GetStride())[x];
            const uint32_t a = word >> 24;
            for (int shift : {16, 8, 0})
                ASSERT_LE((word >> shift) & 0xFF, a) << x << "," << y;
            ASSERT_EQ((word >> 8) & 0xFF, 0u) << "a negative channel is none";
        }
    EXPECT_EQ(texture->GetPixel32(0, 63).a, 0) << "a negative alpha is transparent";
}

}  // namespace
}  // namespace tollavex
