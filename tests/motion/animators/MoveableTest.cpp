#include "motion/animators/Moveable.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "motion/math/MathUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {
namespace {

constexpr double kFrame = 0.25;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_TRUE(MathUtils::EqualsApproximately(actual, expected, tolerance))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// A card on a board that sits at (10, 0, 0) at double scale.
class MoveableTest : public ::testing::Test {
  protected:
    MoveableTest() {
        board.GetTransform().localPosition = {10, 0, 0};
        board.GetTransform().localScale = {2, 2, 2};
        card.GetTransform().localPosition = {1, 1, 0};
    }

    Moveable::EndCallBack Record(std::string name) {
        return [this, name] { calls.push_back(name); };
    }

    Engine engine{EngineOptions{.fixedDeltaTime = kFrame}};
    Scene& scene = engine.Scenes().GetKeptScene();
    SceneObject& board = scene.CreateObject("Board");
    SceneObject& card = scene.CreateObject("Card", &board.GetTransform());
    Moveable& moveable = card.AddComponent<Moveable>();
    std::vector<std::string> calls;
};

TEST_F(MoveableTest, ZeroDurationPlacesAtOnceAndCallsBackOnce) {
    moveable.Move(20, 4, 0, 0, TransformScope::GLOBAL, {}, Record("global"));
    EXPECT_EQ(calls, std::vector<std::string>{"global"});
    ExpectNear(card.GetTransform().GetPosition(), {20, 4, 0});
    ExpectNear(card.GetTransform().localPosition, {5, 2, 0});

    moveable.MoveY(-3, 0, TransformScope::LOCAL, {}, Record("local y"));
    EXPECT_EQ(calls, (std::vector<std::string>{"global", "local y"}));
    ExpectNear(card.GetTransform().localPosition, {5, -3, 0});

    engine.RunFrames(3);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_FALSE(moveable.GetExecuteMove());
}

TEST_F(MoveableTest, MovesInItsScopeAndEndsExactlyOnTheTarget) {
    struct Case {
        TransformScope scope;
        Vector3 afterOneFrame;  // in the scope
    };
    // From world (12, 2, 0) / local (1, 1, 0) towards (5, 9, 4) in one second, linear.
    for (const Case& c : {Case{TransformScope::GLOBAL, {10.25f, 3.75f, 1}},
                          Case{TransformScope::LOCAL, {2, 3, 1}}}) {
        card.GetTransform().localPosition = {1, 1, 0};
        calls.clear();
        moveable.Move(5, 9, 4, 1, c.scope, {}, Record("end"));
        EXPECT_TRUE(moveable.GetExecuteMove());

        engine.Step();
        ExpectNear(GetPositionIn(card.GetTransform(), c.scope), c.afterOneFrame);
        engine.RunFrames(2);
        EXPECT_TRUE(calls.empty());
        engine.Step();
        EXPECT_EQ(calls, std::vector<std::string>{"end"});
        ExpectNear(GetPositionIn(card.GetTransform(), c.scope), {5, 9, 4}, 1e-5f);
        EXPECT_FALSE(moveable.GetExecuteMove());
    }
}

TEST_F(MoveableTest, SingleAxisMoveKeepsTheOtherAxes) {
    card.GetTransform().localPosition = {1, 2, 3};
    moveable.MoveZ(7, 0.5f, TransformScope::LOCAL, EaseEquations::easeOutFunction);
    engine.Step();
    ExpectNear(card.GetTransform().localPosition, {1, 2, 6});
    engine.Step();
    EXPECT_EQ(card.GetTransform().localPosition, (Vector3{1, 2, 7}));
}

TEST_F(MoveableTest, NewMoveReplacesTheRunningOneAndDropsItsCallback) {
    moveable.Move(0, 0, 0, 1, TransformScope::LOCAL, {}, Record("first"));
    engine.Step();
    moveable.Move(3, 1, 0, 1, TransformScope::LOCAL, {}, Record("second"));
    engine.RunFrames(6);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    EXPECT_EQ(card.GetTransform().localPosition, (Vector3{3, 1, 0}));
}

TEST_F(MoveableTest, StopLeavesTheObjectWhereItIsWithoutCallingBack) {
    moveable.Move(5, 1, 0, 1, TransformScope::LOCAL, {}, Record("end"));
    engine.Step();
    moveable.MoveStop();
    engine.RunFrames(6);
    EXPECT_TRUE(calls.empty());
    ExpectNear(card.GetTransform().localPosition, {2, 1, 0});
}

TEST_F(MoveableTest, CallbackMayChainTheNextMove) {
    moveable.Move(2, 1, 0, 0.25f, TransformScope::LOCAL, {}, [&] {
        calls.push_back("first");
        moveable.Move(2, 5, 0, 0.25f, TransformScope::LOCAL, {}, Record("second"));
    });
    engine.Step();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_TRUE(moveable.GetExecuteMove());
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(card.GetTransform().localPosition, (Vector3{2, 5, 0}));
}

TEST_F(MoveableTest, CoordinatesThatAreNotNumbersBecomeZero) {
    const auto broken = [](float change, float, float, float b) {
        return change == 0 ? b : std::numeric_limits<float>::quiet_NaN();
    };
    moveable.Move(1, 9, std::numeric_limits<float>::infinity(), 1, TransformScope::LOCAL, broken);
    engine.Step();
    EXPECT_EQ(card.GetTransform().localPosition, (Vector3{1, 0, 0}));
}

TEST_F(MoveableTest, CurveIsTravelledAtConstantSpeed) {
    // x = 10 · (3t² − 2t³): slow at both ends in its own parameter.
    const BezierCurve curve({0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, 100);
    moveable.MoveOnBezierCurve(curve, 1, TransformScope::LOCAL, Record("curve end"));
    EXPECT_EQ(moveable.GetMoveMode(), Moveable::MoveMode::BEZIER_CURVE);
    for (float expectedX : {2.5f, 5.0f, 7.5f}) {
        engine.Step();
        ExpectNear(card.GetTransform().localPosition, {expectedX, 0, 0}, 0.02f);
    }
    EXPECT_TRUE(calls.empty());
    engine.Step();
    EXPECT_EQ(calls, std::vector<std::string>{"curve end"});
    EXPECT_EQ(card.GetTransform().localPosition, (Vector3{10, 0, 0}));

    moveable.MoveOnBezierCurve(curve, 0, TransformScope::GLOBAL, Record("at once"));
    EXPECT_EQ(calls.back(), "at once");
    ExpectNear(card.GetTransform().GetPosition(), {10, 0, 0});
}

}  // namespace
}  // namespace tollavex
