#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "input/sceneutils/SpriteSortingOrderUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace tollavex {
namespace {

using Orders = SpriteSortingOrderUtils;
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Root (sprite 5) ── Empty ── Off, inactive (trail 8) ── Masked (mask back 3, front 6)
class SpriteSortingOrderUtilsTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    Scene& scene = engine.Scenes().GetKeptScene();
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& empty = scene.CreateObject("Empty", &root.GetTransform());
    SceneObject& off = scene.CreateObject("Off", &empty.GetTransform());
    SceneObject& masked = scene.CreateObject("Masked", &off.GetTransform());
    SpriteRenderer& sprite = root.AddComponent<SpriteRenderer>();
    TrailRenderer& trail = off.AddComponent<TrailRenderer>();
    SpriteMask& mask = masked.AddComponent<SpriteMask>();

    void SetUp() override {
        sprite.sortingOrder = 5;
        trail.sortingOrder = 8;
        mask.backSortingOrder = 3;
        mask.frontSortingOrder = 6;
        off.SetActive(false);
    }
};

TEST_F(SpriteSortingOrderUtilsTest, MinAndMaxSpanTheWholeHierarchy) {
    EXPECT_EQ(Orders::GetMinSortingOrderRecursively(root), 3);  // the mask's back order
    EXPECT_EQ(Orders::GetMaxSortingOrderRecursively(root), 8);
    mask.frontSortingOrder = 20;
    EXPECT_EQ(Orders::GetMaxSortingOrderRecursively(root), 20);
    EXPECT_EQ(Orders::GetMinSortingOrderRecursively(empty), 3);
}

TEST_F(SpriteSortingOrderUtilsTest, SettingTheMinimumShiftsEverythingBelow) {
    Orders::SetMinSortingOrderRecursively(root, 10);
    EXPECT_EQ(sprite.sortingOrder, 12);
    EXPECT_EQ(trail.sortingOrder, 15);
    EXPECT_EQ(mask.backSortingOrder, 10);
    EXPECT_EQ(mask.frontSortingOrder, 13);

    Orders::SetSortingOrderRecursively(off, -20);
    EXPECT_EQ(sprite.sortingOrder, 12);
    EXPECT_EQ(trail.sortingOrder, -5);
    EXPECT_EQ(mask.backSortingOrder, -10);
    EXPECT_EQ(mask.frontSortingOrder, -7);
}

TEST_F(SpriteSortingOrderUtilsTest, HierarchiesWithoutRenderersReportNoneAndStayPut) {
    auto& lone = scene.CreateObject("Lone");
    scene.CreateObject("LoneChild", &lone.GetTransform());
    EXPECT_EQ(Orders::GetMinSortingOrderRecursively(lone), kIntMax);
    EXPECT_EQ(Orders::GetMaxSortingOrderRecursively(lone), kIntMin);
    Orders::SetMinSortingOrderRecursively(lone, -5);
    EXPECT_EQ(Orders::GetMinSortingOrderRecursively(lone), kIntMax);
}

TEST_F(SpriteSortingOrderUtilsTest, OrdersSaturateInsteadOfWrapping) {
    Orders::SetSortingOrderRecursively(root, kIntMax);
    EXPECT_EQ(sprite.sortingOrder, kIntMax);
    EXPECT_EQ(trail.sortingOrder, kIntMax);
    EXPECT_EQ(mask.backSortingOrder, kIntMax);
    EXPECT_EQ(Orders::GetOrderValue(-3, 5), 2);
    EXPECT_EQ(Orders::GetOrderValue(kIntMin, -1), kIntMin);
}

TEST_F(SpriteSortingOrderUtilsTest, EachKindIsReadAndShiftedOnItsOwn) {
    auto& all = scene.CreateObject("All");
    all.AddComponent<SpriteRenderer>().sortingOrder = 1;
    all.AddComponent<MeshRenderer>().sortingOrder = 2;
    all.AddComponent<TrailRenderer>().sortingOrder = 3;
    auto& allMask = all.AddComponent<SpriteMask>();
    allMask.backSortingOrder = 4;
    allMask.frontSortingOrder = 40;
    all.AddComponent<ParticleRenderer>().sortingOrder = 5;

    struct Kind {
        const char* name;
        std::function<int(const SceneObject&)> get;
        std::function<void(SceneObject&, int)> shift;
    };
    const Kind kinds[] = {
        {"sprite", Orders::GetSpriteRendererSortingOrder, Orders::SetToSpriteRenderer},
        {"mesh", Orders::GetMeshRendererSortingOrder, Orders::SetToMeshRenderer},
        {"trail", Orders::GetTrailRendererSortingOrder, Orders::SetToTrailRenderer},
        {"mask", Orders::GetSpriteMaskMinSortingOrder, Orders::SetToSpriteMask},
        {"particle", Orders::GetParticleSystemSortingOrder, Orders::SetToParticleSystemRenderer},
    };
    for (size_t shifted = 0; shifted < std::size(kinds); ++shifted) {
        kinds[shifted].shift(all, 100);
        for (size_t k = 0; k < std::size(kinds); ++k)
            EXPECT_EQ(kinds[k].get(all), int(k) + 1 + (k <= shifted ? 100 : 0))
                << kinds[k].name << " after shifting " << kinds[shifted].name;
        EXPECT_EQ(kinds[shifted].get(empty), Orders::kNoSortingOrder);
    }
    EXPECT_EQ(allMask.frontSortingOrder, 140);
}

}  // namespace
}  // namespace tollavex
