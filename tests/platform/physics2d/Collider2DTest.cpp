#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"

namespace tollavex {
namespace {

struct PointCase {
    Vector2 point;
    bool inside;
};

class Collider2DTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};

    SceneObject& Place(Vector3 position, float rotationZ, Vector3 scale,
                       SceneObject* parent = nullptr) {
        auto& object = engine.Scenes().GetKeptScene().CreateObject(
            "O", parent ? &parent->GetTransform() : nullptr);
        object.GetTransform().localPosition = position;
        object.GetTransform().localRotation = Quaternion::Euler(0, 0, rotationZ);
        object.GetTransform().localScale = scale;
        return object;
    }

    static void ExpectPoints(const Collider2D& collider, const std::vector<PointCase>& cases) {
        for (const auto& c : cases)
            EXPECT_EQ(collider.OverlapPoint(c.point), c.inside)
                << "at (" << c.point.x << ", " << c.point.y << ")";
    }
};

TEST_F(Collider2DTest, BoxFollowsOffsetRotationAndScale) {
    // Local box x 0..2, y -0.5..0.5; scaled (2, 1) and turned a quarter: world x 9.5..10.5,
    // y 0..4.
    auto& box = Place({10, 0, 0}, 90, {2, 1, 1}).AddComponent<BoxCollider2D>();
    box.size = {2, 1};
    box.offset = {1, 0};
    ExpectPoints(box, {{{10, 3.9f}, true},
                       {{10.4f, 0.1f}, true},
                       {{10, 4.2f}, false},
                       {{10, -0.1f}, false},
                       {{10.6f, 2}, false},
                       {{11, 0.5f}, false}});  // where the unturned box would be
}

TEST_F(Collider2DTest, CircleStretchesWithANonUniformScaleAndFollowsItsParent) {
    auto& parent = Place({5, 5, 0}, 0, {2, 2, 1});
    auto& circle = Place({0, 0, 0}, 0, {2, 1, 1}, &parent).AddComponent<CircleCollider2D>();
    circle.radius = 1;  // world: an ellipse around (5, 5) with half axes 4 and 2
    ExpectPoints(circle, {{{8.9f, 5}, true},
                          {{5, 6.9f}, true},
                          {{5, 7.1f}, false},
                          {{9.1f, 5}, false},
                          {{7.9f, 6.9f}, false}});
}

TEST_F(Collider2DTest, ConcavePolygonLeavesItsNotchOut) {
    // An L: the square 1..2 x 1..2 is the notch. Turned half a turn and moved by (10, 0).
    auto& polygon = Place({10, 0, 0}, 180, Vector3::One()).AddComponent<PolygonCollider2D>();
    polygon.points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    ExpectPoints(polygon, {{{9.5f, -0.5f}, true},
                           {{9.5f, -1.5f}, true},
                           {{8.5f, -0.5f}, true},
                           {{8.5f, -1.5f}, false},
                           {{10.5f, 0.5f}, false}});
}

TEST_F(Collider2DTest, DegenerateShapesAndTransformsAreNeverHit) {
    auto& flattened = Place({0, 0, 0}, 0, {0, 1, 1}).AddComponent<BoxCollider2D>();
    EXPECT_FALSE(flattened.OverlapPoint({0, 0}));

    auto& emptyBox = Place({0, 0, 0}, 0, Vector3::One()).AddComponent<BoxCollider2D>();
    emptyBox.size = {0, 1};
    EXPECT_FALSE(emptyBox.OverlapPoint({0, 0}));

    auto& negativeCircle = Place({0, 0, 0}, 0, Vector3::One()).AddComponent<CircleCollider2D>();
    negativeCircle.radius = -1;
    EXPECT_FALSE(negativeCircle.OverlapPoint({0, 0}));

    auto& line = Place({0, 0, 0}, 0, Vector3::One()).AddComponent<PolygonCollider2D>();
    line.points = {{-1, -1}, {1, 1}};
    EXPECT_FALSE(line.OverlapPoint({0, 0}));
}

}  // namespace
}  // namespace tollavex
