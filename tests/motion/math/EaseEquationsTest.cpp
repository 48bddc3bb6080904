#include "motion/math/EaseEquations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tollavex {
namespace {

struct EaseCase {
    const char* name;
    EaseEquations::EaseFunctionPointer ease;
    float atStart;  // share of the change at u = 0
    float atHalf;   // share of the change at u = 0.5
};

// Change 8 from 2 over 4 seconds: shares turn into values exactly.
constexpr float kChange = 8, kStart = 2, kDuration = 4;

const EaseCase kEases[] = {
    {"EaseIn", &EaseEquations::EaseIn, 0, 0.25f},
    {"EaseOut", &EaseEquations::EaseOut, 0, 0.75f},
    {"EaseInExponential", &EaseEquations::EaseInExponential, 1.0f / 1024, 1.0f / 32},
    {"EaseOutExponential", &EaseEquations::EaseOutExponential, 0, 1 - 1.0f / 32},
    {"EaseOutCubic", &EaseEquations::EaseOutCubic, 0, 0.875f},
    {"EaseOutBack", &EaseEquations::EaseOutBack, 0,
     6.0975f * 0.5f - 9.195f * 0.25f - 2.2f * 0.125f + 12.6425f * 0.0625f - 6.345f * 0.03125f},
    {"NoEase", &EaseEquations::NoEase, 0, 0.5f},
};

TEST(EaseEquationsTest, EveryCurveRunsFromItsStartToTheEndValue) {
    for (const auto& c : kEases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.ease(kChange, 0, kDuration, kStart), kStart + kChange * c.atStart, 1e-5f);
        EXPECT_NEAR(c.ease(kChange, kDuration / 2, kDuration, kStart), kStart + kChange * c.atHalf,
                    1e-5f);
        EXPECT_NEAR(c.ease(kChange, kDuration, kDuration, kStart), kStart + kChange, 1e-4f);
        // A zero duration is over already, not a division by zero.
        EXPECT_NEAR(c.ease(kChange, 0, 0, kStart), kStart + kChange, 1e-4f);
    }
}

TEST(EaseEquationsTest, EaseOutBackOvershootsTheLinearValue) {
    const float back = EaseEquations::EaseOutBack(kChange, 2, kDuration, kStart);
    EXPECT_GT(back, EaseEquations::NoEase(kChange, 2, kDuration, kStart));
    float highest = 0;
    for (int i = 0; i <= 100; ++i)
        highest = std::max(highest, EaseEquations::EaseOutBack(1, i / 100.0f, 1, 0));
    EXPECT_GT(highest, 1.0f);
}

TEST(EaseEquationsTest, MissingEaseFallsBackToLinear) {
    const auto ease = EaseEquations::OrNoEase({});
    EXPECT_FLOAT_EQ(ease(10, 1, 4, 0), 2.5f);
    const auto kept = EaseEquations::OrNoEase(EaseEquations::easeInFunction);
    EXPECT_FLOAT_EQ(kept(10, 2, 4, 0), 2.5f);
}

}  // namespace
}  // namespace tollavex
