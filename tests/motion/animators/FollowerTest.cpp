#include "motion/animators/Follower.h"

#include <gtest/gtest.h>

#include "motion/math/MathUtils.h"
#include "motion/math/VectorMath.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_TRUE(MathUtils::EqualsApproximately(actual, expected, tolerance))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// A camera rig following a ball, one physics step of 0.02 s per frame.
class FollowerTest : public ::testing::Test {
  protected:
    FollowerTest() {
        ball.GetTransform().localPosition = {10, 20, 0};
        ball.GetTransform().localRotation = Quaternion::Euler(0, 0, 50);
    }

    Vector3 RigPosition() const { return rig.GetTransform().GetPosition(); }
    Vector3 RigAngles() const { return VectorMath::EulerAngles(rig.GetTransform().GetRotation()); }

    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    Scene& scene = engine.Scenes().GetKeptScene();
    SceneObject& ball = scene.CreateObject("Ball");
    SceneObject& rig = scene.CreateObject("Rig");
    Follower& follower = rig.AddComponent<Follower>();
};

TEST_F(FollowerTest, SmoothingCoversItsShareOfTheRemainingWayPerStep) {
    follower.SetTarget(&ball.GetTransform());
    engine.Step();
    ExpectNear(RigPosition(), {1, 2, 0});
    EXPECT_NEAR(RigAngles().z, 5, 1e-3f);
    engine.Step();
    ExpectNear(RigPosition(), {1.9f, 3.8f, 0});
    EXPECT_NEAR(RigAngles().z, 9.5f, 1e-3f);
}

TEST_F(FollowerTest, WithoutSmoothingItSitsOnTheTarget) {
    follower.smoothingPos = 0;
    follower.smoothingAngle = 0;
    follower.SetTarget(&ball.GetTransform());
    engine.Step();
    ExpectNear(RigPosition(), {10, 20, 0});
    EXPECT_NEAR(RigAngles().z, 50, 1e-3f);
}

TEST_F(FollowerTest, DisabledAxesStayAndLimitsHoldInEitherOrder) {
    follower.smoothingPos = 0;
    follower.smoothingAngle = 0;
    follower.enabledPosY = false;
    follower.minPosX = 4;
    follower.maxPosX = -4;  // the larger bound first is fine
    follower.minAngleZ = 0;
    follower.maxAngleZ = 30;
    rig.GetTransform().localPosition = {0, -7, 3};
    follower.SetTarget(&ball.GetTransform());
    engine.Step();
    ExpectNear(RigPosition(), {4, -7, 0});
    EXPECT_NEAR(RigAngles().z, 30, 1e-3f);

    follower.enabledPosX = follower.enabledPosY = follower.enabledPosZ = false;
    follower.enabledAngleX = follower.enabledAngleY = follower.enabledAngleZ = false;
    ball.GetTransform().localPosition = {-50, -50, -50};
    engine.Step();
    ExpectNear(RigPosition(), {4, -7, 0});
}

TEST_F(FollowerTest, InitialOffsetsAreTakenWhenTheTargetIsSet) {
    follower.smoothingPos = 0;
    follower.smoothingAngle = 0;
    follower.supportInitPosOffset = true;
    follower.supportInitAngleOffset = true;
    rig.GetTransform().localPosition = {12, 15, -10};
    rig.GetTransform().localRotation = Quaternion::Euler(0, 0, 60);
    follower.SetTarget(&ball.GetTransform());
    ExpectNear(follower.GetPosOffset(), {2, -5, -10});
    ExpectNear(follower.GetAngleOffset(), {0, 0, 10}, 1e-3f);

    ball.GetTransform().localPosition = {0, 0, 0};
    ball.GetTransform().localRotation = Quaternion::Euler(0, 0, 100);
    engine.Step();
    ExpectNear(RigPosition(), {2, -5, -10});
    EXPECT_NEAR(RigAngles().z, 110, 1e-3f);

    follower.supportInitPosOffset = false;
    follower.SetTarget(&ball.GetTransform());
    EXPECT_EQ(follower.GetPosOffset(), (Vector3{}));
}

TEST_F(FollowerTest, AnglesFollowTheShortWayRound) {
    rig.GetTransform().localRotation = Quaternion::Euler(0, 0, 350);
    ball.GetTransform().localRotation = Quaternion::Euler(0, 0, 10);
    follower.SetTarget(&ball.GetTransform());
    engine.Step();
    EXPECT_NEAR(RigAngles().z, 352, 1e-3f);
}

TEST_F(FollowerTest, NoTargetOrAGoneTargetLeavesTheObjectAlone) {
    rig.GetTransform().localPosition = {1, 1, 1};
    engine.Step();
    ExpectNear(RigPosition(), {1, 1, 1});

    follower.SetTarget(&ball.GetTransform());
    engine.Destroy(ball);
    engine.Step();  // still present until the frame's destruction point
    const Vector3 atDestruction = RigPosition();
    engine.RunFrames(3);
    EXPECT_EQ(follower.GetTarget(), nullptr);
    ExpectNear(RigPosition(), atDestruction);
}

}  // namespace
}  // namespace tollavex
