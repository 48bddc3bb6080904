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
    // Plain rounding holds each value for about seventy pixels: a band with a hard edge.
    const auto longestRun = [](auto valueAt) {
        int longest = 1, run = 1;
        for (int x = 1; x < kWidth; ++x) {
            run = valueAt(x) == valueAt(x - 1) ? run + 1 : 1;
            longest = std::max(longest, run);
        }
        return longest;
    };
    const int rounded = longestRun([](int x) { return std::lround(Exact(x) * 255); });
    const int dithered =
        longestRun([&](int x) { return static_cast<long>(texture->GetPixel32(x, kHeight / 2).r); });
    EXPECT_LT(dithered, rounded / 2);
    // Over a small neighbourhood the pixels average out to the exact gradient.
    for (int x0 = 0; x0 + 32 <= kWidth; x0 += 32) {
        double sum = 0, exact = 0;
        for (int x = x0; x < x0 + 32; ++x)
            for (int row = 0; row < 8; ++row) {
                sum += texture->GetPixel32(x, row).r / 255.0;
                exact += Exact(x);
            }
        EXPECT_NEAR(sum / 256, exact / 256, 0.6 / 255) << "at x " << x0;
    }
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
