#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2D.h"

namespace tollavex {
namespace {

class Physics2DTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    Scene& Kept() { return engine.Scenes().GetKeptScene(); }

    // A unit box around the origin at depth z.
    BoxCollider2D& Box(Scene& scene, float z = 0, int layer = 0) {
        auto& object = scene.CreateObject("Box");
        object.GetTransform().localPosition = {0, 0, z};
        object.layer = layer;
        return object.AddComponent<BoxCollider2D>();
    }
};

TEST_F(Physics2DTest, NearestFirstThenLaterInHierarchyOrder) {
    auto& back = Box(Kept(), 1);
    auto& earlier = Box(Kept(), 0);
    auto& later = Box(Kept(), 0);
    auto& front = Box(Kept(), -1);

    std::vector<Collider2D*> expected{&front, &later, &earlier, &back};
    EXPECT_EQ(Physics2D::OverlapPointAll(Kept(), {0.2f, 0.2f}), expected);
    EXPECT_EQ(Physics2D::OverlapPoint(Kept(), {0.2f, 0.2f}), &front);
    EXPECT_EQ(Physics2D::OverlapPoint(Kept(), {3, 3}), nullptr);
}

TEST_F(Physics2DTest, OnlyEnabledCollidersOfActiveObjectsOnMaskedLayersAnswer) {
    auto& answering = Box(Kept(), 0, 3);
    Box(Kept(), 0, 3).GetSceneObject().SetActive(false);
    Box(Kept(), 0, 3).SetEnabled(false);
    Box(Kept(), 0, 4);
    Box(Kept(), 0, 40);  // no mask holds a layer out of range

    const uint32_t layer3 = 1u << 3;
    EXPECT_EQ(Physics2D::OverlapPointAll(Kept(), {0, 0}, layer3),
              std::vector<Collider2D*>{&answering});
    EXPECT_EQ(Physics2D::OverlapPointAll(Kept(), {0, 0}).size(), 2u);
}

TEST_F(Physics2DTest, SceneManagerQueryCoversLoadedScenesAndKeptObjects) {
    engine.Scenes().RegisterScene("Board", [this](Scene& scene) { Box(scene); });
    engine.Scenes().LoadScene("Board");
    engine.Step();
    auto& kept = Box(Kept());
    auto hits = Physics2D::OverlapPointAll(engine.Scenes(), {0, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits.front(), &kept);  // listed last, so drawn on top at equal depth
}

TEST_F(Physics2DTest, IgnoringIsSymmetricAndCanBeUndone) {
    auto& a = Box(Kept());
    auto& b = Box(Kept());
    auto& c = Box(Kept());
    Physics2D::IgnoreCollision(a, b);
    Physics2D::IgnoreCollision(a, b);  // twice is once: one undo clears it
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(b, a));
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(a, c));
    Physics2D::IgnoreCollision(b, a, false);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(a, b));
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(b, a));
}

}  // namespace
}  // namespace tollavex
