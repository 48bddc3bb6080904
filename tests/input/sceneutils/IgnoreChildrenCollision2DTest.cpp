#include <gtest/gtest.h>

#include "input/sceneutils/IgnoreChildrenCollision2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Physics2D.h"

namespace tollavex {
namespace {

// A root collider, an active child's collider and an inactive child's collider.
class IgnoreChildrenCollision2DTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    Scene& scene = engine.Scenes().GetKeptScene();
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& child = scene.CreateObject("Child", &root.GetTransform());
    SceneObject& hidden = scene.CreateObject("Hidden", &root.GetTransform());
    Collider2D& rootCollider = root.AddComponent<BoxCollider2D>();
    Collider2D& childCollider = child.AddComponent<CircleCollider2D>();
    Collider2D& hiddenCollider = hidden.AddComponent<BoxCollider2D>();

    void SetUp() override { hidden.SetActive(false); }
};

TEST_F(IgnoreChildrenCollision2DTest, FirstFrameAppliesTheSettingAndChangesFollow) {
    auto& ignorer = root.AddComponent<IgnoreChildrenCollision2D>();
    EXPECT_EQ(ignorer.Colliders().size(), 2u);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(rootCollider, childCollider));

    engine.Step();
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(rootCollider, childCollider));
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(rootCollider, hiddenCollider));

    // Only a change is applied: pairs set by others meanwhile stay as they are.
    Physics2D::IgnoreCollision(rootCollider, childCollider, false);
    engine.Step();
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(rootCollider, childCollider));

    ignorer.ignore = false;
    Physics2D::IgnoreCollision(rootCollider, childCollider, true);
    engine.Step();
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(rootCollider, childCollider));
}

TEST_F(IgnoreChildrenCollision2DTest, RefreshedCollidersGetTheCurrentSetting) {
    auto& ignorer = root.AddComponent<IgnoreChildrenCollision2D>();
    engine.Step();
    hidden.SetActive(true);
    ignorer.RefreshColliders();
    engine.Step();
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(hiddenCollider, rootCollider));
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(hiddenCollider, childCollider));
}

}  // namespace
}  // namespace tollavex
