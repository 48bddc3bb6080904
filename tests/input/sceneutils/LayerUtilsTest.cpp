#include <gtest/gtest.h>

#include "input/sceneutils/ChangeLayerInChildren.h"
#include "input/sceneutils/LayerUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"

namespace tollavex {
namespace {

// Root with a child, and an inactive child that has a grandchild.
class LayerUtilsTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    Scene& scene = engine.Scenes().GetKeptScene();
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& child = scene.CreateObject("Child", &root.GetTransform());
    SceneObject& hidden = scene.CreateObject("Hidden", &root.GetTransform());
    SceneObject& grandchild = scene.CreateObject("Grandchild", &hidden.GetTransform());

    static constexpr int kFront = 21;
    static constexpr int kBack = 22;

    void SetUp() override {
        hidden.SetActive(false);
        ASSERT_TRUE(LayerMask::SetLayerName(kFront, "LayerUtilsTest.Front"));
        ASSERT_TRUE(LayerMask::SetLayerName(kBack, "LayerUtilsTest.Back"));
    }
    void TearDown() override {
        LayerMask::SetLayerName(kFront, "");
        LayerMask::SetLayerName(kBack, "");
    }

    bool AllOnLayer(int layer) const {
        return root.layer == layer && child.layer == layer && hidden.layer == layer &&
               grandchild.layer == layer;
    }
};

TEST_F(LayerUtilsTest, ChangesEveryObjectBelowInactiveIncluded) {
    LayerUtils::ChangeLayersRecursively(root, 7);
    EXPECT_TRUE(AllOnLayer(7));
    LayerUtils::ChangeLayersRecursively(hidden, "LayerUtilsTest.Front");
    EXPECT_EQ(grandchild.layer, kFront);
    EXPECT_EQ(child.layer, 7);
}

TEST_F(LayerUtilsTest, RefusedLayersChangeNothingAndAreLoggedOnce) {
    for (int refused : {-1, 32}) {
        LogCapture log;
        LayerUtils::ChangeLayersRecursively(root, refused);
        EXPECT_TRUE(AllOnLayer(0));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << refused;
    }
    LogCapture log;
    LayerUtils::ChangeLayersRecursively(root, "Nowhere");
    EXPECT_TRUE(AllOnLayer(0));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(LayerUtilsTest, ComponentKeepsTheHierarchyOnItsNamedLayer) {
    {
        Engine::ActivationScope scope(engine);
        root.AddComponent<ChangeLayerInChildren>().layerName = "LayerUtilsTest.Back";
    }
    EXPECT_TRUE(AllOnLayer(kBack));  // at creation, before any frame

    root.layer = 2;
    child.layer = 3;
    engine.Step();
    EXPECT_TRUE(AllOnLayer(kBack));

    root.GetComponent<ChangeLayerInChildren>()->layerName = "LayerUtilsTest.Front";
    engine.Step();
    EXPECT_TRUE(AllOnLayer(kFront));
}

TEST_F(LayerUtilsTest, ComponentWithAnUnknownNameLeavesLayersAndWarnsOnce) {
    LogCapture log;
    auto& component = root.AddComponent<ChangeLayerInChildren>();
    component.layerName = "Nowhere";
    engine.RunFrames(3);
    EXPECT_TRUE(AllOnLayer(0));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(LayerUtilsTest, SortingLayerReachesEveryRendererBelow) {
    const int cards = SortingLayer::Register("LayerUtilsTest.Cards");
    auto& sprite = root.AddComponent<SpriteRenderer>();
    auto& mask = grandchild.AddComponent<SpriteMask>();

    LayerUtils::ChangeSortingLayerRecursively(root, "LayerUtilsTest.Cards");
    EXPECT_EQ(sprite.sortingLayerID, cards);
    EXPECT_EQ(mask.sortingLayerID, cards);
    EXPECT_EQ(mask.frontSortingLayerID, cards);
    EXPECT_EQ(mask.backSortingLayerID, cards);

    LogCapture log;
    LayerUtils::ChangeSortingLayerRecursively(root, "LayerUtilsTest.Nowhere");
    LayerUtils::ChangeSortingLayerRecursively(root, 100000);
    EXPECT_EQ(sprite.sortingLayerID, cards);
    EXPECT_EQ(mask.backSortingLayerID, cards);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);

    LayerUtils::ChangeSortingLayerRecursively(hidden, SortingLayer::DEFAULT_ID);
    EXPECT_EQ(mask.frontSortingLayerID, SortingLayer::DEFAULT_ID);
    EXPECT_EQ(sprite.sortingLayerID, cards);
}

}  // namespace
}  // namespace tollavex
