#include "motion/fading/AlphaModifierChildren.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace tollavex {
namespace {

// A card: its frame sprite (alpha 1), a name label (0.8), a badge sprite (0.6) whose own
// modifier opts out of the card's fades, and a hidden sprite. 0.1 s per frame.
class AlphaModifierChildrenTest : public ::testing::Test {
  protected:
    AlphaModifierChildrenTest() {
        badgeModifier.SetExecuteInAlphaModifierChildren(false);
        badgeModifier.spriteRenderer = &badgeSprite;
        nameLabel.SetColor(Color::Black().WithAlpha(0.8f));
        badgeSprite.color = Color::White().WithAlpha(0.6f);
        hidden.SetActive(false);
    }

    SceneObject& Child(const char* name) { return scene.CreateObject(name, &card.GetTransform()); }
    AlphaModifierChildren& Equip() { return card.AddComponent<AlphaModifierChildren>(); }

    Engine engine{EngineOptions{.fixedDeltaTime = 0.1}};
    Scene& scene = engine.Scenes().GetKeptScene();
    SceneObject& card = scene.CreateObject("Card");
    SpriteRenderer& frameSprite = card.AddComponent<SpriteRenderer>();
    SceneObject& name = Child("Name");
    TextLabel& nameLabel = name.AddComponent<TextLabel>();
    SceneObject& badge = Child("Badge");
    SpriteRenderer& badgeSprite = badge.AddComponent<SpriteRenderer>();
    AlphaModifier& badgeModifier = badge.AddComponent<AlphaModifier>();
    SceneObject& hidden = Child("Hidden");
    SpriteRenderer& hiddenSprite = hidden.AddComponent<SpriteRenderer>();
};

TEST_F(AlphaModifierChildrenTest, CreationEquipsTheActiveDrawablesAndRecordsTheirAlphas) {
    AlphaModifierChildren& children = Equip();
    EXPECT_TRUE(children.GetIsInitialized());

    const AlphaModifier* cardModifier = card.GetComponent<AlphaModifier>();
    ASSERT_NE(cardModifier, nullptr);
    EXPECT_EQ(cardModifier->spriteRenderer.Get(), &frameSprite);
    const AlphaModifier* nameModifier = name.GetComponent<AlphaModifier>();
    ASSERT_NE(nameModifier, nullptr);
    EXPECT_EQ(nameModifier->tmpText.Get(), &nameLabel);
    EXPECT_EQ(badge.GetComponents<AlphaModifier>().size(), 1u);
    EXPECT_EQ(hidden.GetComponent<AlphaModifier>(), nullptr);

    EXPECT_EQ(children.GetInitialAlpha(card), 1.0f);
    EXPECT_EQ(children.GetInitialAlpha(name), 0.8f);
    EXPECT_EQ(children.GetInitialAlpha(badge), 0.6f);
    EXPECT_EQ(children.GetInitialAlpha(hidden), std::nullopt);
}

TEST_F(AlphaModifierChildrenTest, FadingOutAndBackRestoresEachOwnAlpha) {
    AlphaModifierChildren& children = Equip();
    children.AlphaTo(0, 0.5f);
    engine.RunFrames(6);
    EXPECT_FLOAT_EQ(frameSprite.color.a, 0);
    EXPECT_FLOAT_EQ(nameLabel.GetColor().a, 0);
    EXPECT_FLOAT_EQ(badgeSprite.color.a, 0.6f);

    badgeSprite.color.a = 0.1f;
    int ended = 0;
    children.AlphaToInitial(0.5f, {}, [&] { ++ended; });
    engine.RunFrames(6);
    EXPECT_FLOAT_EQ(frameSprite.color.a, 1);
    EXPECT_FLOAT_EQ(nameLabel.GetColor().a, 0.8f);
    EXPECT_FLOAT_EQ(badgeSprite.color.a, 0.1f);
    EXPECT_EQ(ended, 2);
}

TEST_F(AlphaModifierChildrenTest, SettingAtOnceSkipsDrawablesThatDoNotTakePart) {
    AlphaModifierChildren& children = Equip();
    SceneObject& late = Child("Late");
    SpriteRenderer& lateSprite = late.AddComponent<SpriteRenderer>();
    children.AlphaTo(0.3f);
    EXPECT_FLOAT_EQ(frameSprite.color.a, 0.3f);
    EXPECT_FLOAT_EQ(nameLabel.GetColor().a, 0.3f);
    EXPECT_FLOAT_EQ(badgeSprite.color.a, 0.6f);
    EXPECT_FLOAT_EQ(lateSprite.color.a, 1);
}

TEST_F(AlphaModifierChildrenTest, SwitchingModifiersOffRemovesThemAndOnRecordsAnew) {
    AlphaModifierChildren& children = Equip();
    children.hasAlphaModifiers = false;
    engine.Step();
    for (const SceneObject* object : {&card, &name, &badge})
        EXPECT_EQ(object->GetComponent<AlphaModifier>(), nullptr) << object->name;
    EXPECT_EQ(children.GetInitialAlpha(card), std::nullopt);

    frameSprite.color.a = 0.5f;
    children.hasAlphaModifiers = true;
    engine.Step();
    EXPECT_NE(card.GetComponent<AlphaModifier>(), nullptr);
    EXPECT_EQ(children.GetInitialAlpha(card), 0.5f);
    // The badge's opted-out modifier went with the others; the new one takes part.
    const AlphaModifier* badgeNow = badge.GetComponent<AlphaModifier>();
    ASSERT_NE(badgeNow, nullptr);
    EXPECT_TRUE(badgeNow->GetExecuteInAlphaModifierChildren());
}

TEST_F(AlphaModifierChildrenTest, OperationsEquipAComponentThatWasNotYetInitialized) {
    AlphaModifierChildren* children = nullptr;
    {
        Engine::ActivationScope scope(engine);
        children = &Equip();
        children->AlphaTo(0.2f);
        EXPECT_TRUE(children->GetIsInitialized());
    }
    EXPECT_FLOAT_EQ(frameSprite.color.a, 0.2f);
    EXPECT_EQ(card.GetComponents<AlphaModifier>().size(), 1u);
}

}  // namespace
}  // namespace tollavex
