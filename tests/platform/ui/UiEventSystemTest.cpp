#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputState.h"
#include "platform/ui/UiTestKit.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/events/PointerHandlers.h"

namespace tollavex {
namespace {

using namespace uitest;
using Log = std::vector<std::string>;

class ClickRecorder : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
  public:
    Log* log = nullptr;
    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }

  private:
    void Write(const char* what) { log->push_back(GetSceneObject().name + " " + what); }
};

class DragRecorder : public Component,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  public:
    Log* log = nullptr;
    void OnInitializePotentialDrag(PointerEventData&) override { Write("may drag"); }
    void OnBeginDrag(PointerEventData&) override { Write("begin drag"); }
    void OnDrag(PointerEventData& data) override {
        Write("drag " + std::to_string(static_cast<int>(data.delta.y)));
    }
    void OnEndDrag(PointerEventData&) override { Write("end drag"); }

  private:
    void Write(const std::string& what) { log->push_back(GetSceneObject().name + " " + what); }
};

using Frame = EventSystem::PointerFrame;
Frame Press(Vector2 p) {
    return {p, true, true, false, {}};
}
Frame Hold(Vector2 p) {
    return {p, false, true, false, {}};
}
Frame Release(Vector2 p) {
    return {p, false, false, true, {}};
}

class UiEventSystemTest : public ::testing::Test {
  protected:
    UiScene scene{200, 200};
    EventSystem& events = scene.Kept().CreateObject("EventSystem").AddComponent<EventSystem>();
    Log log;

    void SetUp() override {
        scene.canvas->GetSceneObject().AddComponent<GraphicRaycaster>();
        // A button (20..70) whose label (25..45) is what the pointer hits.
        auto& button = scene.Box("button", {20, 20}, {50, 50});
        button.GetSceneObject().AddComponent<ClickRecorder>().log = &log;
        scene.Fill("label", {5, 5}, {20, 20}, Color::White(), &button);
        // A list (100..200) that drags, holding an item (120..180) that clicks.
        auto& list = scene.Fill("list", {100, 0}, {100, 200}, Color::White());
        list.GetSceneObject().AddComponent<DragRecorder>().log = &log;
        auto& item =
            scene.Fill("item", {20, 20}, {60, 60}, Color::White(), list.GetRectTransform());
        item.GetSceneObject().AddComponent<ClickRecorder>().log = &log;
    }

    void Play(const std::vector<Frame>& frames) {
        for (const Frame& frame : frames)
            events.ProcessPointer(frame);
    }
};

TEST_F(UiEventSystemTest, PressesClicksAndDragsReachTheirHandlers) {
    struct Case {
        const char* what;
        std::vector<Frame> frames;
        Log expected;
    };
    const Case cases[] = {
        {"tap on the label clicks the button",
         {Press({30, 30}), Release({30, 30})},
         {"button down", "button up", "button click"}},
        {"press and release in one frame",
         {{{30, 30}, true, false, true, {}}},
         {"button down", "button up", "button click"}},
        {"press outside, release inside", {Press({90, 90}), Hold({50, 50}), Release({30, 30})}, {}},
        {"press inside, release outside",
         {Press({30, 30}), Release({90, 90})},
         {"button down", "button up"}},
        {"a small wobble still clicks",
         {Press({130, 30}), Hold({130, 35}), Release({130, 35})},
         {"item down", "list may drag", "item up", "item click"}},
        {"a drag goes to the list and takes the click away",
         {Press({130, 30}), Hold({130, 60}), Hold({130, 90}), Release({130, 90})},
         {"item down", "list may drag", "list begin drag", "item up", "list drag 30",
          "list drag 30", "list end drag"}},
    };
    for (const Case& c : cases) {
        log.clear();
        Play(c.frames);
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

TEST_F(UiEventSystemTest, SwitchingOffEndsAPressWithoutAClick) {
    Play({Press({30, 30})});
    events.SetEnabled(false);
    Play({Release({30, 30})});
    EXPECT_EQ(log, (Log{"button down", "button up"}));

    // A raycaster switched off makes its canvas deaf.
    events.SetEnabled(true);
    log.clear();
    scene.canvas->GetSceneObject().GetComponent<GraphicRaycaster>()->SetEnabled(false);
    Play({Press({30, 30}), Release({30, 30})});
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(events.GetPointerOverObject(), nullptr);
}

TEST_F(UiEventSystemTest, TapFromTheInputLayerClicksInTheReleaseFrame) {
    InputState input(scene.engine);
    input.InjectPointerDown({30, 30});
    scene.engine.Step();
    EXPECT_EQ(log, Log{"button down"});
    input.InjectPointerUp({30, 30});
    scene.engine.Step();
    EXPECT_EQ(log, (Log{"button down", "button up", "button click"}));
    scene.engine.Step();
    EXPECT_EQ(log.size(), 3u);
}

}  // namespace
}  // namespace tollavex
