#include "input/touch/TouchUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "input/touch/GraphicRaycasterTouchable.h"
#include "input/touch/MouseUIClickThrough.h"
#include "input/touch/MouseUIUtils.h"
#include "input/touch/TouchTestWorld.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/widgets/Button.h"

namespace tollavex {
namespace {

using touch_test::TouchWorld;
using Taps = std::map<std::string, int>;

// A board scene and an overlay scene loaded on top of it, each with a touchable on the pitch
// and an interface button on a canvas whose raycaster joins the touch switches.
class TouchUtilsTest : public ::testing::Test {
  protected:
    // World points over each target; the screen is 180 × 320 pixels, 100 per world unit.
    static constexpr Vector2 kBoardCard{0, 0.5f};
    static constexpr Vector2 kOverlayCard{0, -0.6f};
    static constexpr Vector2 kBoardButton{-0.6f, -1.4f};   // pixels 0..60 × 0..40
    static constexpr Vector2 kOverlayButton{0.6f, -1.4f};  // pixels 120..180 × 0..40
    static constexpr Vector2 kKeptCard{0.7f, 1.3f};

    void SetUp() override {
        engine.Scenes().GetKeptScene().CreateObject("EventSystem").AddComponent<EventSystem>();
        CountTaps(
            world.AddBox(engine.Scenes().GetKeptScene(), "kept card", kKeptCard, {0.2f, 0.2f}));
        engine.Scenes().RegisterScene("Board", [this](Scene& scene) {
            CountTaps(world.AddBox(scene, "board card", kBoardCard, {1, 1}));
            AddButton(AddCanvas(scene, 0), "board button", {0, 0});
        });
        engine.Scenes().RegisterScene("Overlay", [this](Scene& scene) {
            CountTaps(world.AddBox(scene, "overlay card", kOverlayCard, {1, 1}));
            AddButton(AddCanvas(scene, 1), "overlay button", {120, 0});
        });
        engine.Scenes().LoadScene("Board");
        engine.Step();
        engine.Scenes().LoadSceneAdditive("Overlay");
        engine.Step();
    }

    RectTransform& AddCanvas(Scene& scene, int sortingOrder) {
        RectTransform& root = CreateUiObject(scene, "Canvas");
        root.GetSceneObject().AddComponent<Canvas>().sortingOrder = sortingOrder;
        root.GetSceneObject().AddComponent<GraphicRaycaster>();
        root.GetSceneObject().AddComponent<GraphicRaycasterTouchable>();
        return root;
    }

    Image& AddBox(RectTransform& canvas, const std::string& name, Vector2 pixel) {
        RectTransform& box =
            CreateUiObject(canvas.GetSceneObject().GetScene(), name, &canvas.GetTransform());
        box.SetAnchors({0, 0}, {0, 0});
        box.SetPivot({0, 0});
        box.SetSizeDelta({60, 40});
        box.SetAnchoredPosition(pixel);
        return box.GetSceneObject().AddComponent<Image>();
    }

    void AddButton(RectTransform& canvas, const std::string& name, Vector2 pixel) {
        Image& image = AddBox(canvas, name, pixel);
        image.GetSceneObject().AddComponent<Button>().AddOnClickListener(
            [this, name] { ++taps[name]; });
    }

    void CountTaps(Touchable& touchable) {
        std::string name = touchable.GetSceneObject().name;
        touchable.OnClickEndedInsideCallBack = [this, name](Touchable&) { ++taps[name]; };
    }

    Taps TapEverything() {
        taps.clear();
        for (Vector2 point : {kBoardCard, kOverlayCard, kBoardButton, kOverlayButton, kKeptCard})
            world.Tap(point);
        return taps;
    }

    Scene& Board() { return *engine.Scenes().GetSceneByName("Board"); }

    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60.0}};
    TouchWorld world{engine};
    Taps taps;
};

const Taps kAllTapped{{"board card", 1},
                      {"overlay card", 1},
                      {"board button", 1},
                      {"overlay button", 1},
                      {"kept card", 1}};

TEST_F(TouchUtilsTest, SilencingTheBoardLeavesTheOverlayAndTheKeptObjectsResponsive) {
    EXPECT_EQ(TapEverything(), kAllTapped);

    TouchUtils::SetInputEventsEnabled(Board(), false);
    EXPECT_EQ(TapEverything(),
              (Taps{{"overlay card", 1}, {"overlay button", 1}, {"kept card", 1}}));

    TouchUtils::SetInputEventsEnabled(Board(), true);
    EXPECT_EQ(TapEverything(), kAllTapped);
}

TEST_F(TouchUtilsTest, TheTwoHalvesSwitchTouchablesAndRaycastersSeparately) {
    TouchUtils::SetTouchableInputEventsEnabled(Board(), false);
    Taps touchablesOff = TapEverything();
    EXPECT_EQ(touchablesOff.count("board card"), 0u);
    EXPECT_EQ(touchablesOff["board button"], 1);

    TouchUtils::SetTouchableInputEventsEnabled(Board(), true);
    TouchUtils::SetGraphicRaycasterInputEventsEnabled(Board(), false);
    Taps raycastersOff = TapEverything();
    EXPECT_EQ(raycastersOff["board card"], 1);
    EXPECT_EQ(raycastersOff.count("board button"), 0u);
}

TEST_F(TouchUtilsTest, EntriesOfAnUnloadedSceneAreSkipped) {
    engine.Scenes().UnloadScene(*engine.Scenes().GetSceneByName("Overlay"));
    engine.Step();
    engine.Step();

    TouchUtils::SetInputEventsEnabled(Board(), false);
    TouchUtils::SetInputEventsEnabled(Board(), true);
    for (const auto& entry : TouchUtils::AllTouchables)
        if (entry) {
            EXPECT_NE(entry->GetSceneObject().name, "overlay card");
        }
    Taps expected = kAllTapped;
    expected.erase("overlay card");
    expected.erase("overlay button");
    EXPECT_EQ(TapEverything(), expected);
}

TEST_F(TouchUtilsTest, ThePointerIsOverTheInterfaceUnlessOnlyClickThroughElementsAreUnderIt) {
    RectTransform& overlayCanvas =
        *engine.Scenes().GetSceneByName("Overlay")->Find("Canvas")->GetComponent<RectTransform>();
    Image& backdrop = AddBox(overlayCanvas, "backdrop", {60, 280});  // pixels 60..120 × 280..320
    backdrop.GetSceneObject().AddComponent<MouseUIClickThrough>();
    Image& badge = AddBox(overlayCanvas, "badge", {120, 280});
    badge.GetSceneObject().AddComponent<MouseUIClickThrough>();
    AddBox(overlayCanvas, "panel", {150, 280});  // overlaps the badge from pixel 150
    engine.Step();

    struct Case {
        const char* where;
        Vector2 world;
        bool overInterface;
    };
    for (const Case& c : {Case{"button", kBoardButton, true}, Case{"pitch", kBoardCard, false},
                          Case{"click-through backdrop", {0, 1.4f}, false},
                          Case{"click-through badge over a panel", {0.75f, 1.4f}, true}}) {
        world.Move(c.world);
        EXPECT_EQ(MouseUIUtils::IsMouseOverUIWithIgnores(engine), c.overInterface) << c.where;
    }
}

}  // namespace
}  // namespace tollavex
