#include "motion/animators/Rotatable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motion/math/VectorMath.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {
namespace {

constexpr double kFrame = 0.25;
constexpr float kTolerance = 1e-3f;

void ExpectAngles(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(VectorMath::DeltaAngle(actual.x, expected.x), 0, kTolerance) << "x " << actual.x;
    EXPECT_NEAR(VectorMath::DeltaAngle(actual.y, expected.y), 0, kTolerance) << "y " << actual.y;
    EXPECT_NEAR(VectorMath::DeltaAngle(actual.z, expected.z), 0, kTolerance) << "z " << actual.z;
}

// A card on a board that is turned 30° about z.
class RotatableTest : public ::testing::Test {
  protected:
    RotatableTest() { board.GetTransform().localRotation = Quaternion::Euler(0, 0, 30); }

    Rotatable::EndCallBack Record(std::string name) {
        return [this, name] { calls.push_back(name); };
    }
    Vector3 LocalAngles() const {
        return VectorMath::EulerAngles(card.GetTransform().localRotation);
    }

    Engine engine{EngineOptions{.fixedDeltaTime = kFrame}};
    Scene& scene = engine.Scenes().GetKeptScene();
    SceneObject& board = scene.CreateObject("Board");
    SceneObject& card = scene.CreateObject("Card", &board.GetTransform());
    Rotatable& rotatable = card.AddComponent<Rotatable>();
    std::vector<std::string> calls;
};

TEST_F(RotatableTest, ZeroDurationTurnsAtOnceAndCallsBackOnce) {
    rotatable.RotateBy(0, 0, 90, 0, TransformScope::LOCAL, {}, Record("by"));
    EXPECT_EQ(calls, std::vector<std::string>{"by"});
    ExpectAngles(LocalAngles(), {0, 0, 90});

    rotatable.RotateTo(0, 0, 90, 0, Rotatable::RotateMode::SHORT, TransformScope::GLOBAL, {},
                       Record("to"));
    EXPECT_EQ(calls, (std::vector<std::string>{"by", "to"}));
    ExpectAngles(VectorMath::EulerAngles(card.GetTransform().GetRotation()), {0, 0, 90});
    ExpectAngles(LocalAngles(), {0, 0, 60});

    engine.RunFrames(2);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(RotatableTest, ShortModeTakesTheShortWayRound) {
    struct Case {
        Rotatable::RotateMode mode;
        float afterOneFrame;
    };
    // From 350° to 10° in one second: +20° the short way, −340° the long way.
    for (const Case& c :
         {Case{Rotatable::RotateMode::SHORT, 355}, Case{Rotatable::RotateMode::LONG, 265}}) {
        card.GetTransform().localRotation = Quaternion::Euler(0, 0, 350);
        calls.clear();
        rotatable.RotateTo(0, 0, 10, 1, c.mode, TransformScope::LOCAL, {}, Record("end"));
        engine.Step();
        ExpectAngles(LocalAngles(), {0, 0, c.afterOneFrame});
        engine.RunFrames(2);
        EXPECT_TRUE(calls.empty());
        engine.Step();
        EXPECT_EQ(calls, std::vector<std::string>{"end"});
        ExpectAngles(LocalAngles(), {0, 0, 10});
        EXPECT_FALSE(rotatable.GetExecuteRotate());
    }
}

TEST_F(RotatableTest, RotateByTurnsThePlainAmount) {
    rotatable.RotateByZ(720, 1, TransformScope::LOCAL, {}, Record("end"));
    engine.Step();
    ExpectAngles(LocalAngles(), {0, 0, 180});
    engine.Step();
    ExpectAngles(LocalAngles(), {0, 0, 0});
    engine.RunFrames(2);
    EXPECT_EQ(calls, std::vector<std::string>{"end"});
}

TEST_F(RotatableTest, SingleAxisKeepsTheOtherAnglesOfItsScope) {
    // Locally the card leans 20° on y; in the world it is also turned 30° on z by the board.
    card.GetTransform().localRotation = Quaternion::Euler(0, 20, 0);
    rotatable.RotateToZ(45, 0.5f, Rotatable::RotateMode::SHORT, TransformScope::LOCAL);
    engine.RunFrames(2);
    ExpectAngles(LocalAngles(), {0, 20, 45});
}

TEST_F(RotatableTest, NewTurnReplacesTheRunningOneAndStopDropsTheCallback) {
    rotatable.RotateToZ(90, 1, Rotatable::RotateMode::SHORT, TransformScope::LOCAL, {},
                        Record("first"));
    engine.Step();
    rotatable.RotateToZ(40, 0.5f, Rotatable::RotateMode::SHORT, TransformScope::LOCAL,
                        EaseEquations::easeInFunction, Record("second"));
    engine.RunFrames(4);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    ExpectAngles(LocalAngles(), {0, 0, 40});

    rotatable.RotateByZ(40, 1, TransformScope::LOCAL, {}, Record("stopped"));
    engine.Step();
    rotatable.RotateStop();
    engine.RunFrames(4);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    ExpectAngles(LocalAngles(), {0, 0, 50});
}

}  // namespace
}  // namespace tollavex
