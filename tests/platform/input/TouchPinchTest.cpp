#include "platform/input/TouchPinch.h"

#include <gtest/gtest.h>

namespace tollavex {
namespace {

TEST(TouchPinchTest, OnlyTwoFingersPinchByHowFarTheirDistanceChanged) {
    TouchPinch pinch;
    pinch.Down(1, {0.4f, 0.5f});
    EXPECT_FALSE(pinch.Move(1, {0.45f, 0.5f})) << "one finger drags, it does not pinch";
    pinch.Down(2, {0.55f, 0.5f});
    auto spread = pinch.Move(2, {0.65f, 0.5f});  // 0.1 apart, then 0.2
    ASSERT_TRUE(spread);
    EXPECT_NEAR(*spread, 2, 1e-4f);
    auto closed = pinch.Move(1, {0.55f, 0.5f});  // 0.2, then 0.1
    ASSERT_TRUE(closed);
    EXPECT_NEAR(*closed, 0.5f, 1e-4f);

    pinch.Down(3, {0.1f, 0.1f});
    EXPECT_FALSE(pinch.Move(2, {0.7f, 0.5f})) << "three fingers are no pinch";
    pinch.Up(3);
    EXPECT_FALSE(pinch.Move(9, {0.2f, 0.2f})) << "a finger never seen down";
    EXPECT_FALSE(pinch.Move(1, {0.7f, 0.5f})) << "fingers on one spot have no distance to change";
}

}  // namespace
}  // namespace tollavex
