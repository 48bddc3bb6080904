#include "input/touch/Touchable.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "input/touch/TouchTestWorld.h"
#include "input/touch/TouchUtils.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace tollavex {
namespace {

using touch_test::EventLog;
using touch_test::TouchWorld;

class TouchableTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60.0}};
    TouchWorld world{engine};
    Scene& kept = engine.Scenes().GetKeptScene();

    // A 100 × 50 pixel sprite (1 × 0.5 world units) centred at `position`.
    SpriteRenderer& AddSprite(SceneObject& object, Vector2 position) {
        object.GetTransform().SetPosition({position.x, position.y, 0});
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = Sprite::Create(Texture::Create(100, 50));
        return renderer;
    }
};

struct PressCase {
    const char* name;
    bool requireClickInside;
    Vector2 press;
    Vector2 release;
    EventLog expected;
};

class TouchablePressTest : public TouchableTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(TouchablePressTest, ReportsTheEventsOfOnePressAndRelease) {
    const PressCase& c = GetParam();
    // Inside: x and y within ±0.5 of the origin.
    Touchable& touchable = world.AddBox(kept, "box", {0, 0}, {1, 1});
    touchable.requireClickInside = c.requireClickInside;
    EventLog log;
    touch_test::RecordEvents(touchable, log);

    world.Press(c.press);
    world.Release(c.release);
    world.Move({0, 0});  // a later frame reports nothing more

    EXPECT_EQ(log, c.expected);
    EXPECT_FALSE(touchable.Clicked);
}

const Vector2 kInside{0.2f, -0.1f};
const Vector2 kOutside{1.2f, 0.4f};

INSTANTIATE_TEST_SUITE_P(Cases, TouchablePressTest,
                         ::testing::Values(PressCase{"TapInside",
                                                     true,
                                                     kInside,
                                                     kInside,
                                                     {"Started", "StartedInside", "Holding",
                                                      "HoldingInside", "Ended", "EndedInside"}},
                                           PressCase{"InsideThenOutside",
                                                     true,
                                                     kInside,
                                                     kOutside,
                                                     {"Started", "StartedInside", "Holding",
                                                      "HoldingInside", "Ended", "EndedOutside"}},
                                           PressCase{"OutsideThenInsideNeedsAnInsidePress",
                                                     true,
                                                     kOutside,
                                                     kInside,
                                                     {"Started", "StartedOutside"}},
                                           PressCase{"OutsideThenInsideWithoutThatNeed",
                                                     false,
                                                     kOutside,
                                                     kInside,
                                                     {"Started", "StartedOutside", "Holding",
                                                      "HoldingOutside", "Ended", "EndedInside"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchableTest, TheCallbackOfATapRunsInTheFrameThatAppliesTheRelease) {
    Touchable& touchable = world.AddBox(kept, "box", {0, 0}, {1, 1});
    int endedAtFrame = -1;
    int frame = 0;
    touchable.OnClickEndedInsideCallBack = [&](Touchable&) { endedAtFrame = frame; };

    world.Press(kInside);
    world.input.InjectPointerUp(world.ScreenOf(kInside));
    for (frame = 1; frame <= 3; ++frame)
        engine.Step();

    // Latency: the first frame after the release is injected.
    EXPECT_EQ(endedAtFrame, 1);
}

TEST_F(TouchableTest, SwitchingInputOffDuringAPressEndsItOnceInTheNextFrame) {
    Touchable& touchable = world.AddBox(kept, "box", {0, 0}, {1, 1});
    EventLog log;
    touch_test::RecordEvents(touchable, log);
    world.Press(kInside);
    log.clear();

    touchable.inputEnabled = false;
    EXPECT_TRUE(log.empty());
    engine.Step();
    EXPECT_EQ(log, EventLog{"Ended"});
    EXPECT_FALSE(touchable.Clicked);

    world.Release(kInside);
    engine.Step();
    EXPECT_EQ(log, EventLog{"Ended"});
}

TEST_F(TouchableTest, HoverStartsContinuesAndEndsWithThePointer) {
    Touchable& touchable = world.AddBox(kept, "box", {0, 0}, {1, 1});
    EventLog clicks, hovers;
    touch_test::RecordEvents(touchable, clicks, &hovers);

    world.Move(kOutside);
    world.Move(kInside);
    world.Move({-0.3f, 0.3f});
    world.Move(kOutside);
    world.Move(kOutside);

    EXPECT_EQ(hovers, (EventLog{"HoverStarted", "Hover", "HoverEnded"}));
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(touchable.Hovering);
}

struct AreaCase {
    const char* name;
    bool collider;
    bool sprite;
    bool text;
    Vector2 point;
    bool inside;
};

class TouchableAreaTest : public TouchableTest, public ::testing::WithParamInterface<AreaCase> {};

// Collider: 0.2 × 0.2 box at (3, 1). Sprite: 1 × 0.5 at (2, 1), x 1.5..2.5, y 0.75..1.25.
// Text: 2 × 1 at (2, 1), x 1..3, y 0.5..1.5.
TEST_P(TouchableAreaTest, UsesTheColliderElseTheSpriteElseTheText) {
    const AreaCase& c = GetParam();
    SceneObject& object = kept.CreateObject("area");
    SpriteRenderer& sprite = AddSprite(object, {2, 1});
    auto& text = kept.CreateObject("label").AddComponent<TextLabel>();
    text.GetTransform().SetPosition({2, 1, 0});
    text.text = "Label";
    text.size = {2, 1};
    SceneObject& colliderObject = kept.CreateObject("collider");
    colliderObject.GetTransform().SetPosition({3, 1, 0});
    auto& collider = colliderObject.AddComponent<BoxCollider2D>();
    collider.size = {0.2f, 0.2f};

    EXPECT_EQ(Touchable::CheckPointInsideTouchable(
                  c.point.x, c.point.y, c.sprite ? &sprite : nullptr, c.text ? &text : nullptr,
                  c.collider ? &collider : nullptr),
              c.inside);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchableAreaTest,
    ::testing::Values(AreaCase{"ColliderIgnoresTheSprite", true, true, true, {2, 1}, false},
                      AreaCase{
                          "ColliderReachesBeyondTheSprite", true, true, false, {3.05f, 1}, true},
                      AreaCase{"SpriteCentre", false, true, true, {2, 1}, true},
                      AreaCase{"SpriteCornerIsInside", false, true, false, {2.5f, 1.25f}, true},
                      AreaCase{"SpriteLowerEdgeIsInside", false, true, false, {1.5f, 0.75f}, true},
                      AreaCase{"JustBeyondTheSpriteEdge", false, true, true, {2.51f, 1}, false},
                      AreaCase{"TextWithoutSprite", false, false, true, {2.9f, 1.4f}, true},
                      AreaCase{"BeyondTheText", false, false, true, {3.1f, 1}, false},
                      AreaCase{"NothingDefinesNoArea", false, false, false, {2, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchableTest, OtherRenderersNarrowTheAreaUntilTheyAreDestroyed) {
    SceneObject& object = kept.CreateObject("card");
    Touchable& touchable = object.AddComponent<Touchable>();
    touchable.spriteRenderer = AddSprite(object, {0, 0});
    SceneObject& other = kept.CreateObject("window");
    touchable.OtherIntersectRenderers.emplace_back(AddSprite(other, {0.5f, 0}));  // x 0..1

    EXPECT_TRUE(touchable.CheckPointInsideOtherSpriteRenderers(0.25f, 0));
    EXPECT_FALSE(touchable.CheckPointInsideOtherSpriteRenderers(-0.25f, 0));
    EventLog log;
    touch_test::RecordEvents(touchable, log);
    world.Tap({-0.25f, 0});
    EXPECT_EQ(log, (EventLog{"Started", "StartedOutside"}));

    engine.Destroy(other);
    engine.Step();
    EXPECT_TRUE(touchable.CheckPointInsideOtherSpriteRenderers(-0.25f, 0));
}

TEST_F(TouchableTest, AutoAssignFillsOnlyTheMissingReferences) {
    SceneObject& object = kept.CreateObject("card");
    SpriteRenderer& own = AddSprite(object, {0, 0});
    auto& label = object.AddComponent<TextLabel>();
    SceneObject& elsewhere = kept.CreateObject("elsewhere");
    SpriteRenderer& given = AddSprite(elsewhere, {5, 5});
    Touchable* touchable = nullptr;
    {
        Engine::ActivationScope scope(engine);
        touchable = &object.AddComponent<Touchable>();
        touchable->autoAssignReferences = true;
        touchable->spriteRenderer = given;
    }
    EXPECT_EQ(touchable->spriteRenderer.Get(), &given);
    EXPECT_NE(touchable->spriteRenderer.Get(), &own);
    EXPECT_EQ(touchable->tmpText.Get(), &label);
    EXPECT_FALSE(touchable->objCollider2D);
}

TEST_F(TouchableTest, FollowingTheMouseKeepsTheGripOffsetWithinTheLimits) {
    Touchable& touchable = world.AddBox(kept, "card", {0, 0}, {1, 1});
    touchable.GetTransform().SetPosition({0, 0, 2});
    touchable.EnableFollowMouse();

    world.Press({0.25f, 0.25f});
    EXPECT_NEAR(touchable.deltaMouse.x, -0.25f, 1e-5);
    EXPECT_NEAR(touchable.deltaMouse.y, -0.25f, 1e-5);
    world.Move({0.45f, -0.25f});
    Vector3 moved = touchable.GetTransform().GetPosition();
    EXPECT_NEAR(moved.x, 0.2f, 1e-5);
    EXPECT_NEAR(moved.y, -0.5f, 1e-5);
    EXPECT_EQ(moved.z, 2);

    touchable.RestrictFollowMouse(-0.1f, 0.1f, -0.3f, 0.3f);
    world.Move({0.85f, -0.85f});
    Vector3 clamped = touchable.GetTransform().GetPosition();
    EXPECT_NEAR(clamped.x, 0.1f, 1e-5);
    EXPECT_NEAR(clamped.y, -0.3f, 1e-5);

    world.Release({0.85f, -0.85f});
    touchable.DisableFollowMouse();
    world.Tap({0, 0});
    EXPECT_NEAR(touchable.GetTransform().GetPosition().x, 0.1f, 1e-5);
}

TEST_F(TouchableTest, MouseWorldPositionIsComputedOnlyWhenAsked) {
    Touchable& touchable = world.AddBox(kept, "box", {0, 0}, {1, 1});
    world.Move({0.5f, -0.7f});
    EXPECT_EQ(touchable.MouseWorldPosition.x, 0);

    touchable.autoComputeMouseWorldPosition = true;
    world.Move({0.5f, -0.7f});
    EXPECT_NEAR(touchable.MouseWorldPosition.x, 0.5f, 1e-4);
    EXPECT_NEAR(touchable.MouseWorldPosition.y, -0.7f, 1e-4);
    EXPECT_EQ(touchable.referenceCamera.Get(), world.camera);
}

TEST_F(TouchableTest, RegistersWhileAlive) {
    Touchable& touchable = world.AddBox(kept, "box", {0, 0}, {1, 1});
    EXPECT_TRUE(
        std::any_of(TouchUtils::AllTouchables.begin(), TouchUtils::AllTouchables.end(),
                    [&](const WeakRef<Touchable>& entry) { return entry.Get() == &touchable; }));
    const size_t registered = TouchUtils::AllTouchables.size();
    engine.Destroy(touchable.GetSceneObject());
    engine.Step();
    EXPECT_LT(TouchUtils::AllTouchables.size(), registered);
    EXPECT_TRUE(std::none_of(TouchUtils::AllTouchables.begin(), TouchUtils::AllTouchables.end(),
                             [](const WeakRef<Touchable>& entry) { return entry.IsNone(); }));
}

}  // namespace
}  // namespace tollavex
