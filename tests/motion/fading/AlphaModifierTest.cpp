#include "motion/fading/AlphaModifier.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {
namespace {

constexpr Color kTeamRed{0.8f, 0.1f, 0.2f, 1};

void ExpectColor(Color actual, Color rgb, float alpha) {
    EXPECT_FLOAT_EQ(actual.r, rgb.r);
    EXPECT_FLOAT_EQ(actual.g, rgb.g);
    EXPECT_FLOAT_EQ(actual.b, rgb.b);
    EXPECT_NEAR(actual.a, alpha, 1e-5f);
}

// A card part carrying every kind of drawable a modifier can fade, 0.05 s per frame.
class AlphaModifierTest : public ::testing::Test {
  protected:
    AlphaModifierTest() {
        sprite.color = kTeamRed;
        mesh.materials = {std::make_shared<Material>(kTeamRed), std::make_shared<Material>()};
        label.SetColor(Color::Black());
    }

    Engine engine{EngineOptions{.fixedDeltaTime = 0.05}};
    SceneObject& part = engine.Scenes().GetKeptScene().CreateObject("Part");
    SpriteRenderer& sprite = part.AddComponent<SpriteRenderer>();
    MeshRenderer& mesh = part.AddComponent<MeshRenderer>();
    TextLabel& label = part.AddComponent<TextLabel>();
    AlphaModifier& modifier = part.AddComponent<AlphaModifier>();
    int ended = 0;
};

TEST_F(AlphaModifierTest, ZeroTimeSetsAtOnceAndCallsBackWithinTheCall) {
    modifier.spriteRenderer = &sprite;
    modifier.AlphaTo(0, 0, {}, [&] { ++ended; });
    EXPECT_EQ(ended, 1);
    ExpectColor(sprite.color, kTeamRed, 0);
    engine.RunFrames(3);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(modifier.GetExecuteAlpha());
}

TEST_F(AlphaModifierTest, ZeroTimeWritesTheSpriteAndTheFirstOfMeshAndLabel) {
    modifier.spriteRenderer = &sprite;
    modifier.tmpText = &label;
    modifier.meshRenderer = &mesh;
    modifier.AlphaTo(0.25f, 0);
    ExpectColor(sprite.color, kTeamRed, 0.25f);
    ExpectColor(mesh.materials[0]->color, kTeamRed, 0.25f);
    ExpectColor(mesh.materials[1]->color, Color::White(), 0.25f);
    ExpectColor(label.GetColor(), Color::Black(), 1);

    modifier.meshRenderer = nullptr;
    modifier.AlphaTo(0.5f, 0);
    ExpectColor(label.GetColor(), Color::Black(), 0.5f);
}

TEST_F(AlphaModifierTest, LinearFadeIsHalfwayAtHalfTimeAndEndsExactly) {
    modifier.spriteRenderer = &sprite;
    modifier.AlphaTo(0, 0.5f, EaseEquations::noEaseFunction, [&] { ++ended; });
    engine.RunFrames(5);
    ExpectColor(sprite.color, kTeamRed, 0.5f);
    EXPECT_NEAR(modifier.GetCurrentAlpha(), 0.5f, 1e-5f);
    EXPECT_EQ(ended, 0);
    engine.RunFrames(6);
    ExpectColor(sprite.color, kTeamRed, 0);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(modifier.GetExecuteAlpha());
}

TEST_F(AlphaModifierTest, AFadeDrivesOnlyTheFirstDrawableThatIsSet) {
    struct Case {
        const char* name;
        bool withSprite, withMesh, withLabel;
    };
    const Case cases[] = {
        {"sprite first", true, true, true},
        {"then the mesh", false, true, true},
        {"then the label", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sprite.color = kTeamRed.WithAlpha(0.8f);
        for (auto& material : mesh.materials)
            material->color = kTeamRed.WithAlpha(0.6f);
        label.SetColor(Color::Black().WithAlpha(0.4f));
        modifier.spriteRenderer = c.withSprite ? &sprite : nullptr;
        modifier.meshRenderer = c.withMesh ? &mesh : nullptr;
        modifier.tmpText = c.withLabel ? &label : nullptr;

        modifier.AlphaTo(0, 0.2f);  // linear, 0.05 of 0.2 s per frame
        engine.Step();
        const float quarterOff = 0.75f;
        EXPECT_NEAR(sprite.color.a, c.withSprite ? 0.8f * quarterOff : 0.8f, 1e-5f);
        const bool meshFades = !c.withSprite && c.withMesh;
        for (auto& material : mesh.materials)
            EXPECT_NEAR(material->color.a, meshFades ? 0.6f * quarterOff : 0.6f, 1e-5f);
        const bool labelFades = !c.withSprite && !c.withMesh;
        EXPECT_NEAR(label.GetColor().a, labelFades ? 0.4f * quarterOff : 0.4f, 1e-5f);
        modifier.AlphaStop();
    }
}

TEST_F(AlphaModifierTest, ANewFadeReplacesTheRunningOneAndStopDropsTheCallback) {
    modifier.spriteRenderer = &sprite;
    int firstEnded = 0;
    modifier.AlphaTo(0, 1, {}, [&] { ++firstEnded; });
    engine.Step();
    modifier.AlphaTo(1, 0.1f, {}, [&] { ++ended; });
    engine.RunFrames(30);
    EXPECT_EQ(firstEnded, 0);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(sprite.color.a, 1);

    modifier.AlphaTo(0, 1, {}, [&] { ++ended; });
    engine.RunFrames(2);
    modifier.AlphaStop();
    engine.RunFrames(30);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(sprite.color.a, 0.9f, 1e-5f);
}

TEST_F(AlphaModifierTest, NegativeTimeSetsAtOnce) {
    modifier.spriteRenderer = &sprite;
    modifier.AlphaTo(0.3f, -1, {}, [&] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(sprite.color.a, 0.3f);
}

TEST_F(AlphaModifierTest, AutoAssignTakesTheDrawablesOfItsObjectAtCreation) {
    EXPECT_EQ(modifier.spriteRenderer.Get(), nullptr);
    AlphaModifier* assigned = nullptr;
    {
        Engine::ActivationScope scope(engine);
        assigned = &part.AddComponent<AlphaModifier>();
        assigned->autoAssignReferences = true;
    }
    EXPECT_EQ(assigned->spriteRenderer.Get(), &sprite);
    EXPECT_EQ(assigned->meshRenderer.Get(), &mesh);
    EXPECT_EQ(assigned->tmpText.Get(), &label);
}

}  // namespace
}  // namespace tollavex
