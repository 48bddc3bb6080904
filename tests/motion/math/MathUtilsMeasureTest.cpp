#include <gtest/gtest.h>

#include "motion/math/MathUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace tollavex {
namespace {

// A card at (10, 0): a mesh whose box sits off its own centre, a masked photo sprite and a
// hidden badge. Cameras draw on the default 1080 × 1920 screen (aspect 0.5625).
class MathUtilsMeasureTest : public ::testing::Test {
  protected:
    MathUtilsMeasureTest() {
        card.GetTransform().localPosition = {10, 0, 0};
        auto& mesh = card.AddComponent<MeshRenderer>();
        mesh.localBounds = {{1, 0, 0}, {1, 1, 0}};  // half size 1 × 1 around the card's position

        photo.GetTransform().localPosition = {0, 3, 0};  // world (10, 3)
        auto& sprite = photo.AddComponent<SpriteRenderer>();
        sprite.sprite = Sprite::Create(Texture::Create(400, 200));  // 4 × 2 units
        sprite.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;

        badge.GetTransform().localPosition = {-5, 0, 0};  // world (5, 0)
        badge.AddComponent<MeshRenderer>().localBounds = {{}, {0.5f, 0.5f, 0}};
        badge.SetActive(false);
    }

    Engine engine;
    Scene& scene = engine.Scenes().GetKeptScene();
    SceneObject& card = scene.CreateObject("Card");
    SceneObject& photo = scene.CreateObject("Photo", &card.GetTransform());
    SceneObject& badge = scene.CreateObject("Badge", &card.GetTransform());
};

TEST_F(MathUtilsMeasureTest, LimitsJoinTheRectanglesThatCount) {
    struct Case {
        bool includeMasked, includeInactive;
        TransformLimits limits;  // top, bottom, left, right
    };
    for (const Case& c :
         {Case{false, false, {1, -1, 9, 11}}, Case{true, false, {4, -1, 8, 12}},
          Case{false, true, {1, -1, 4.5f, 11}}, Case{true, true, {4, -1, 4.5f, 12}}}) {
        SCOPED_TRACE(testing::Message() << c.includeMasked << c.includeInactive);
        const TransformLimits limits = MathUtils::GetLimitsOfTransform(
            card.GetTransform(), c.includeMasked, c.includeInactive, 0);
        EXPECT_EQ(limits, c.limits);
        const Vector2 size = MathUtils::GetSizeOfTransform(card.GetTransform(), c.includeMasked,
                                                           c.includeInactive, 0);
        EXPECT_EQ(size, (Vector2{c.limits.right - c.limits.left, c.limits.top - c.limits.bottom}));
    }
}

TEST_F(MathUtilsMeasureTest, NothingToMeasureGivesZeros) {
    SceneObject& empty = scene.CreateObject("Empty");
    empty.GetTransform().localPosition = {7, 7, 7};
    EXPECT_EQ(MathUtils::GetLimitsOfTransform(empty.GetTransform(), true, true, 0),
              TransformLimits{});
    EXPECT_EQ(MathUtils::GetSizeOfTransform(empty.GetTransform(), true, true, 0), (Vector2{}));
}

TEST_F(MathUtilsMeasureTest, CamerasCountWithWhatTheyShow) {
    SceneObject& rig = scene.CreateObject("Rig");
    SceneObject& flat = scene.CreateObject("Flat", &rig.GetTransform());
    flat.AddComponent<Camera>().orthographicSize = 2;  // 2.25 × 4
    SceneObject& deep = scene.CreateObject("Deep", &rig.GetTransform());
    deep.GetTransform().localPosition = {0, 0, -10};
    auto& perspective = deep.AddComponent<Camera>();
    perspective.orthographic = false;
    perspective.fieldOfView = 90;  // at distance 3: 3.375 × 6

    const TransformLimits limits =
        MathUtils::GetLimitsOfTransform(rig.GetTransform(), false, false, 3);
    EXPECT_NEAR(limits.top, 3, 1e-5f);
    EXPECT_NEAR(limits.bottom, -3, 1e-5f);
    EXPECT_NEAR(limits.left, -1.6875f, 1e-5f);
    EXPECT_NEAR(limits.right, 1.6875f, 1e-5f);
}

TEST_F(MathUtilsMeasureTest, BiggestHalfDimensionsOfActiveRenderersAndCameras) {
    // The photo (2 × 1) is widest and tallest; the hidden badge does not count, masks do not
    // matter here.
    EXPECT_EQ(MathUtils::GetBiggestHalfDimensions(card.GetTransform()), (Vector2{2, 1}));

    SceneObject& camera = scene.CreateObject("Camera", &card.GetTransform());
    camera.AddComponent<Camera>().orthographicSize = 1.5f;  // half view 0.84375 × 1.5
    const Vector2 half = MathUtils::GetBiggestHalfDimensions(card.GetTransform());
    EXPECT_FLOAT_EQ(half.x, 2);
    EXPECT_FLOAT_EQ(half.y, 1.5f);
}

}  // namespace
}  // namespace tollavex
