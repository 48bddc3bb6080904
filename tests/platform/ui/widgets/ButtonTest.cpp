#include "platform/ui/widgets/Button.h"

#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTestKit.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/GraphicRaycaster.h"

namespace tollavex {
namespace {

using namespace uitest;
using Frame = EventSystem::PointerFrame;

class ButtonTest : public ::testing::Test {
  protected:
    ButtonTest() {
        scene.canvas->GetSceneObject().AddComponent<GraphicRaycaster>();
        button.targetGraphic = WeakRef<Graphic>(face);
        button.AddOnClickListener([this] { ++clicks; });
    }

    void Press(Vector2 at) { events.ProcessPointer({at, true, true, false, {}}); }
    void Release(Vector2 at) { events.ProcessPointer({at, false, false, true, {}}); }

    UiScene scene{200, 200};
    EventSystem& events = scene.Kept().CreateObject("EventSystem").AddComponent<EventSystem>();
    Image& face = scene.Fill("Button", {50, 50}, {100, 100}, Color{1, 0.5f, 0, 0.8f});
    Button& button = face.GetSceneObject().AddComponent<Button>();
    int clicks = 0;
};

TEST_F(ButtonTest, APressDarkensTheFaceUntilReleaseAndKeepsItsAlpha) {
    Press({100, 100});
    EXPECT_NEAR(face.color.r, 0.78f, 1e-5f);
    EXPECT_NEAR(face.color.g, 0.39f, 1e-5f);
    EXPECT_FLOAT_EQ(face.color.a, 0.8f);
    // A fade during the press is kept when the tint ends.
    face.color.a = 0.4f;
    Release({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(face.color.r, 1);
    EXPECT_FLOAT_EQ(face.color.g, 0.5f);
    EXPECT_FLOAT_EQ(face.color.a, 0.4f);
}

TEST_F(ButtonTest, ANonInteractableButtonNeitherTintsNorClicks) {
    face.GetSceneObject().AddComponent<CanvasGroup>().interactable = false;
    Press({100, 100});
    EXPECT_FLOAT_EQ(face.color.r, 1);
    Release({100, 100});
    EXPECT_EQ(clicks, 0);
    // Released elsewhere: no click, the tint still ends.
    face.GetSceneObject().GetComponent<CanvasGroup>()->interactable = true;
    Press({100, 100});
    Release({10, 10});
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(face.color.r, 1);
}

}  // namespace
}  // namespace tollavex
