#include "motion/math/VectorMath.h"

#include <gtest/gtest.h>

namespace tollavex {
namespace {

void ExpectSameRotation(Quaternion a, Quaternion b) {
    // q and −q are one rotation: compare what they do to two axes.
    for (Vector3 axis : {Vector3{1, 0, 0}, Vector3{0, 1, 0}}) {
        const Vector3 d = a * axis - b * axis;
        EXPECT_LT(d.Magnitude(), 1e-4f);
    }
}

TEST(VectorMathTest, Repeat360AndDeltaAngle) {
    EXPECT_FLOAT_EQ(VectorMath::Repeat360(-90), 270);
    EXPECT_FLOAT_EQ(VectorMath::Repeat360(725), 5);
    EXPECT_EQ(VectorMath::Repeat360(-1e-9f), 0);
    EXPECT_FLOAT_EQ(VectorMath::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(VectorMath::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(VectorMath::DeltaAngle(0, 180), 180);
}

TEST(VectorMathTest, EulerAnglesReadBackWhatEulerBuilt) {
    struct Case {
        Vector3 built, read;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 0, 90}, {0, 0, 90}},
        {{0, 0, -10}, {0, 0, 350}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-20, 200, 10}, {340, 200, 10}},
        {{90, 30, 0}, {90, 30, 0}},  // looking straight down: all turn on y
        {{-90, 0, 0}, {270, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 read = VectorMath::EulerAngles(VectorMath::Euler(c.built));
        SCOPED_TRACE(testing::Message() << c.built.x << ", " << c.built.y << ", " << c.built.z);
        EXPECT_NEAR(read.x, c.read.x, 2e-3f);
        EXPECT_NEAR(read.y, c.read.y, 2e-3f);
        EXPECT_NEAR(read.z, c.read.z, 2e-3f);
        ExpectSameRotation(VectorMath::Euler(read), VectorMath::Euler(c.built));
    }
}

TEST(VectorMathTest, EulerAnglesOfAnyRotationRebuildIt) {
    for (float x = -170; x < 180; x += 55)
        for (float y = -170; y < 180; y += 65)
            for (float z = -170; z < 180; z += 75) {
                const Quaternion q = VectorMath::Euler({x, y, z});
                const Vector3 read = VectorMath::EulerAngles(q);
                for (float a : {read.x, read.y, read.z}) {
                    EXPECT_GE(a, 0);
                    EXPECT_LT(a, 360);
                }
                ExpectSameRotation(VectorMath::Euler(read), q);
            }
}

TEST(VectorMathTest, LookRotationPointsForwardAndKeepsUpRight) {
    for (Vector3 forward :
         {Vector3{0, 0, 1}, Vector3{3, 0, 0}, Vector3{1, 2, -2}, Vector3{0, -5, 0}}) {
        const Quaternion q = VectorMath::LookRotation(forward);
        const Vector3 along = q * Vector3{0, 0, 1} - VectorMath::Normalized(forward);
        EXPECT_LT(along.Magnitude(), 1e-5f);
        // Right stays horizontal unless looking straight up or down.
        if (forward.x != 0 || forward.z != 0) {
            EXPECT_NEAR((q * Vector3{1, 0, 0}).y, 0, 1e-5f);
            EXPECT_GT((q * Vector3{0, 1, 0}).y, 0);
        }
    }
    EXPECT_EQ(VectorMath::LookRotation({}), Quaternion::Identity());
}

}  // namespace
}  // namespace tollavex
