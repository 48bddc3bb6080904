#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/render/RenderTestKit.h"
#include "platform/render/Sprite.h"

namespace tollavex {
namespace {

using namespace rendertest;

void ExpectVectorNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(Sprite, CreateRefusesWhatCannotBeDrawn) {
    auto texture = Texture::Create(64, 32);
    struct Case {
        std::shared_ptr<Texture> texture;
        Rect rect;
        float ppu;
    };
    const Case cases[] = {
        {nullptr, {0, 0, 8, 8}, 100},  {texture, {0, 0, 0, 8}, 100}, {texture, {60, 0, 8, 8}, 100},
        {texture, {-1, 0, 8, 8}, 100}, {texture, {0, 0, 8, 8}, 0},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Sprite::Create(c.texture, c.rect, {0.5f, 0.5f}, c.ppu));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
    EXPECT_TRUE(Sprite::Create(texture, {56, 24, 8, 8}));
}

TEST(Sprite, WorldSizeAndLocalBoundsFollowPixelsPerUnitAndPivot) {
    auto texture = Texture::Create(400, 200, "kit");
    auto centred = Sprite::Create(texture, {0, 0, 200, 100});
    EXPECT_EQ(centred->GetSize(), (Vector2{2, 1}));
    EXPECT_EQ(centred->name, "kit");
    ExpectVectorNear(centred->GetBounds().GetMin(), {-1, -0.5f, 0});

    auto cornered = Sprite::Create(texture, {0, 0, 200, 100}, {0.25f, 1}, 50);
    EXPECT_EQ(cornered->GetSize(), (Vector2{4, 2}));
    ExpectVectorNear(cornered->GetBounds().GetMin(), {-1, -2, 0});
    ExpectVectorNear(cornered->GetBounds().GetMax(), {3, 0, 0});
}

TEST(SpriteRenderer, WorldBoundsFollowTheWholeTransform) {
    RenderScene scene;
    auto sprite = Sprite::Create(Texture::Create(200, 100), {0, 0, 200, 100}, {0, 0});

    auto& parent = scene.Kept().CreateObject("Parent");
    parent.GetTransform().localPosition = {10, 0, 0};
    parent.GetTransform().localScale = {2, 2, 1};
    auto& renderer = scene.AddSprite(sprite, {1, 1, 0});
    renderer.GetTransform().SetParent(&parent.GetTransform(), false);
    renderer.GetTransform().localRotation = Quaternion::Euler(0, 0, 90);
    renderer.flipX = true;  // mirrors the drawing, not the box

    // Local box (0..2, 0..1) turned a quarter: x -1..0, y 0..2; doubled and moved.
    Bounds b = renderer.GetBounds();
    ExpectVectorNear(b.GetMin(), {10, 2, 0});
    ExpectVectorNear(b.GetMax(), {12, 6, 0});

    renderer.sprite = nullptr;
    ExpectVectorNear(renderer.GetBounds().center, {12, 2, 0});
    ExpectVectorNear(renderer.GetBounds().GetSize(), {0, 0, 0});
}

}  // namespace
}  // namespace tollavex
