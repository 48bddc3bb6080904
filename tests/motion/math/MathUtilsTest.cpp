#include "motion/math/MathUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {
namespace {

TEST(MathUtilsTest, DirectionIsZeroForCoincidingPoints) {
    EXPECT_EQ(MathUtils::GetDirection(Vector3{1, 1, 1}, Vector3{4, 5, 1}),
              (Vector3{0.6f, 0.8f, 0}));
    EXPECT_EQ(MathUtils::GetDirection(Vector3{1, 1, 1}, Vector3{1, 1, 1.000001f}), (Vector3{}));
    EXPECT_EQ(MathUtils::GetDirection(Vector2{0, 0}, Vector2{0, -3}), (Vector2{0, -1}));
    EXPECT_EQ(MathUtils::GetDirection(Vector2{2, 2}, Vector2{2, 2}), (Vector2{}));
}

TEST(MathUtilsTest, DistancesArePlanar) {
    EXPECT_FLOAT_EQ(MathUtils::GetDistance(Vector2{1, 1}, Vector2{4, 5}), 5);
    EXPECT_FLOAT_EQ(MathUtils::GetDistance(Vector3{1, 1, -9}, Vector3{4, 5, 30}), 5);
    EXPECT_FLOAT_EQ(MathUtils::GetDistance(1, 1, 4, 5), 5);
    EXPECT_FLOAT_EQ(MathUtils::GetSquaredDistance(1, 1, 4, 5), 25);
    EXPECT_FLOAT_EQ(MathUtils::GetSquaredDistance(Vector2{1, 1}, Vector2{4, 5}), 25);
}

TEST(MathUtilsTest, DistanceBetweenObjectsUsesWorldPositions) {
    Engine engine;
    Scene& scene = engine.Scenes().GetKeptScene();
    SceneObject& parent = scene.CreateObject("Board");
    parent.GetTransform().localPosition = {10, 0, 0};
    parent.GetTransform().localScale = {2, 2, 2};
    SceneObject& card = scene.CreateObject("Card", &parent.GetTransform());
    card.GetTransform().localPosition = {0, 2, 7};  // world (10, 4, 14)
    SceneObject& other = scene.CreateObject("Other");
    other.GetTransform().localPosition = {13, 0, -50};

    EXPECT_FLOAT_EQ(MathUtils::GetDistance(card.GetTransform(), other.GetTransform()), 5);
    EXPECT_FLOAT_EQ(MathUtils::GetDistance(card, other), 5);
}

TEST(MathUtilsTest, KinematicDistanceNeedsAcceleration) {
    EXPECT_FLOAT_EQ(MathUtils::GetDistance(10.0f, 0.0f, 2.0f), 25);
    EXPECT_FLOAT_EQ(MathUtils::GetDistance(0.0f, 10.0f, -2.0f), 25);
    EXPECT_EQ(MathUtils::GetDistance(10.0f, 4.0f, 0.0f), 0);
}

TEST(MathUtilsTest, LookAtAnglesAreInZeroTo360) {
    struct Case {
        Vector2 point;
        float angle;
    };
    for (const Case& c : {Case{{1, 0}, 0}, Case{{0, 1}, 90}, Case{{-1, 0}, 180}, Case{{0, -1}, 270},
                          Case{{1, -1}, 315}, Case{{1, -1e-9f}, 0}}) {
        const float angle = MathUtils::GetLookAtAngle(c.point);
        EXPECT_NEAR(angle, c.angle, 1e-4f) << c.point.x << ", " << c.point.y;
        EXPECT_GE(angle, 0);
        EXPECT_LT(angle, 360);
    }
    const Vector3 from{1, 1, 1};
    EXPECT_FLOAT_EQ(MathUtils::GetLookAtAngleXY(from, {1, 0, 5}), 270);
    EXPECT_FLOAT_EQ(MathUtils::GetLookAtAngleXZ(from, {0, 9, 1}), 180);
    EXPECT_FLOAT_EQ(MathUtils::GetLookAtAngleYZ(from, {9, 2, 2}), 45);
}

TEST(MathUtilsTest, LookAtAngleOfAWorldPointSeenByATurnedTransform) {
    Engine engine;
    SceneObject& card = engine.Scenes().GetKeptScene().CreateObject("Card");
    card.GetTransform().localPosition = {5, 5, 0};
    card.GetTransform().localRotation = Quaternion::Euler(0, 0, 90);
    // The card is turned a quarter left: world up is its own +x, world right its own −y.
    EXPECT_NEAR(MathUtils::GetLookAtAngle(card.GetTransform(), {5, 8, 0}), 0, 1e-3f);
    EXPECT_NEAR(MathUtils::GetLookAtAngle(card.GetTransform(), {8, 5, 0}), 270, 1e-3f);
}

TEST(MathUtilsTest, VectorsFromAnglesLieOnTheNamedAxes) {
    const Vector3 xy = MathUtils::GetVectorFromAngleXY(90);
    const Vector3 xz = MathUtils::GetVectorFromAngleXZ(0);
    const Vector3 yz = MathUtils::GetVectorFromAngleYZ(180);
    EXPECT_TRUE(MathUtils::EqualsApproximately(xy, Vector3{0, 1, 0}, 1e-6f));
    EXPECT_TRUE(MathUtils::EqualsApproximately(xz, Vector3{1, 0, 0}, 1e-6f));
    EXPECT_TRUE(MathUtils::EqualsApproximately(yz, Vector3{0, -1, 0}, 1e-6f));
}

TEST(MathUtilsTest, NormalizingZeroGivesZero) {
    EXPECT_EQ(MathUtils::NormalizeVector(Vector2{3, 4}), (Vector2{0.6f, 0.8f}));
    EXPECT_EQ(MathUtils::NormalizeVector(Vector2{}), (Vector2{}));
    EXPECT_EQ(MathUtils::NormalizeVector(Vector3{0, 0, -2}), (Vector3{0, 0, -1}));
    EXPECT_EQ(MathUtils::NormalizeVector(Vector3{}), (Vector3{}));
}

TEST(MathUtilsTest, NormalizeValueMapsRanges) {
    EXPECT_FLOAT_EQ(MathUtils::NormalizeValue(5, 0, 1, 0, 10), 0.5f);
    EXPECT_FLOAT_EQ(MathUtils::NormalizeValue(15, 100, 200, 10, 20), 150);
    EXPECT_FLOAT_EQ(MathUtils::NormalizeValue(30, 0, 1, 10, 20), 2);  // not clamped
    EXPECT_FLOAT_EQ(MathUtils::NormalizeValue(3, 1, 0, 0, 4), 0.25f);
    EXPECT_EQ(MathUtils::NormalizeValue(7, 1, 2, 5, 5), 1);
}

TEST(MathUtilsTest, VectorArithmetic) {
    EXPECT_FLOAT_EQ(MathUtils::VectorLength(Vector2{-3, 4}), 5);
    EXPECT_FLOAT_EQ(MathUtils::VectorDirection(Vector2{1, 0}), 90);
    EXPECT_FLOAT_EQ(MathUtils::VectorDirection(Vector2{-1, -1}), -135);
    EXPECT_FLOAT_EQ(MathUtils::VectorDotProduct(Vector2{1, 2}, Vector2{3, 4}), 11);
    EXPECT_FLOAT_EQ(MathUtils::VectorDotProduct(Vector3{1, 2, 3}, Vector3{4, 5, 6}), 32);
    EXPECT_FLOAT_EQ(MathUtils::VectorCrossProduct(Vector2{1, 2}, Vector2{3, 4}), -2);
    EXPECT_EQ(MathUtils::VectorCrossProduct(Vector3{1, 0, 0}, Vector3{0, 1, 0}),
              (Vector3{0, 0, 1}));
    const Vector2 turned = MathUtils::RotateVectorByAngleAmount({2, 0}, 90);
    EXPECT_TRUE(MathUtils::EqualsApproximately(turned, Vector2{0, 2}, 1e-6f));
}

TEST(MathUtilsTest, AngleBetweenTwoVectorsTakesTheShortTurn) {
    struct Case {
        Vector2 from, to;
        float angle;
    };
    for (const Case& c :
         {Case{{1, 0}, {0, -1}, -90}, Case{{1, 0}, {0, 1}, 90}, Case{{0, -1}, {1, 0}, 90},
          Case{{1, 1}, {1, -1}, -90}, Case{{-1, 0.01f}, {-1, -0.01f}, 1.1459f}}) {
        EXPECT_NEAR(MathUtils::AngleBetweenTwoVectors(c.from, c.to), c.angle, 1e-3f)
            << c.to.x << ", " << c.to.y;
    }
}

TEST(MathUtilsTest, ScalarHelpers) {
    EXPECT_FLOAT_EQ(MathUtils::ClampAngle(-30), 330);
    EXPECT_FLOAT_EQ(MathUtils::ClampAngle(400), 40);
    EXPECT_FLOAT_EQ(MathUtils::ClampAngle(-400), -40);  // one step only
    EXPECT_FLOAT_EQ(MathUtils::ClampAngle(360), 360);

    EXPECT_EQ(MathUtils::SumOfFirstNPositiveIntegers(0), 0);
    EXPECT_EQ(MathUtils::SumOfFirstNPositiveIntegers(10), 55);
    EXPECT_EQ(MathUtils::SumOfFirstNPositiveIntegers(100000), 5000050000);

    EXPECT_EQ(MathUtils::GetSign(0), 1);
    EXPECT_EQ(MathUtils::GetSign(-0.5f), -1);
    EXPECT_TRUE(MathUtils::CheckIfSameSign(0, 3));
    EXPECT_TRUE(MathUtils::CheckIfSameSign(-1, -3));
    EXPECT_FALSE(MathUtils::CheckIfSameSign(-1, 0));

    EXPECT_NEAR(MathUtils::GetArcLength(90, 2), 3.14159f, 1e-5f);
}

TEST(MathUtilsTest, ClampValueTakesBoundsInEitherOrder) {
    EXPECT_EQ(MathUtils::ClampValue(5, 10, 0), 5);
    EXPECT_EQ(MathUtils::ClampValue(-1, 10, 0), 0);
    EXPECT_EQ(MathUtils::ClampValue(11, 10, 0), 10);
    EXPECT_EQ(MathUtils::ClampValue(11, 0, 10), 10);
    EXPECT_EQ(MathUtils::ClampValue(3, 3, 3), 3);
}

TEST(MathUtilsTest, EqualsApproximatelyChecksEveryComponent) {
    EXPECT_TRUE(MathUtils::EqualsApproximately(Vector3{1, 2, 3}, Vector3{1.1f, 1.9f, 3}, 0.11f));
    EXPECT_FALSE(MathUtils::EqualsApproximately(Vector3{1, 2, 3}, Vector3{1, 2, 3.2f}, 0.1f));
    EXPECT_TRUE(MathUtils::EqualsApproximately(Vector2{0, 0}, Vector2{0.5f, -0.5f}, 0.5f));
    EXPECT_FALSE(MathUtils::EqualsApproximately(2.0f, 2.5f, 0.4f));
}

TEST(MathUtilsTest, DigitSumKeepsTheSign) {
    EXPECT_EQ(MathUtils::GetDigitSum(0), 0);
    EXPECT_EQ(MathUtils::GetDigitSum(123), 6);
    EXPECT_EQ(MathUtils::GetDigitSum(-123), -6);
    EXPECT_EQ(MathUtils::GetDigitSum(1000000007), 8);
    EXPECT_EQ(MathUtils::GetDigitSum(INT_MIN), -47);  // −2147483648
}

}  // namespace
}  // namespace tollavex
