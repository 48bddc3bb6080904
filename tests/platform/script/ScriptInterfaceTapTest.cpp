#include <gtest/gtest.h>

#include <string>

#include "platform/input/InputState.h"
#include "platform/script/ScriptParser.h"
#include "platform/script/ScriptPlayer.h"
#include "platform/script/TapTarget.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiTestKit.h"
#include "platform/ui/UiText.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"

namespace tollavex {
namespace {

using namespace uitest;

// A scaled interface with a "Save" button and a name field, driven through the event system.
class ScriptInterfaceTapTest : public ::testing::Test {
  protected:
    ScriptInterfaceTapTest() {
        scene.canvas->GetSceneObject().AddComponent<CanvasScaler>();
        scene.canvas->GetSceneObject().AddComponent<GraphicRaycaster>();
        Image& face = scene.Fill("Save", {300, 200}, {480, 160}, Color::White());
        button = &face.GetSceneObject().AddComponent<Button>();
        button->targetGraphic = WeakRef<Graphic>(face);
        button->AddOnClickListener([this] { ++clicks; });
        RectTransform& label = scene.Box("Label", {0, 0}, {480, 160}, face.GetRectTransform());
        label.GetSceneObject().AddComponent<UiText>().text = "Save";

        Image& fieldFace = scene.Fill("Name", {100, 1200}, {880, 160}, Color::White());
        RectTransform& fieldText =
            scene.Box("Text", {0, 0}, {880, 160}, fieldFace.GetRectTransform());
        field = &fieldFace.GetSceneObject().AddComponent<InputField>();
        field->textComponent = WeakRef<UiText>(fieldText.GetSceneObject().AddComponent<UiText>());
    }

    ScriptStatus Play(const std::string& json) {
        auto parsed = ScriptParser::Parse(json);
        EXPECT_TRUE(parsed.script) << parsed.error;
        auto& player = scene.Kept().CreateObject("Player").AddComponent<ScriptPlayer>();
        player.quitWhenDone = false;
        player.script = std::move(*parsed.script);
        scene.engine.RunUntil(
            [&] {
                return player.GetStatus() == ScriptStatus::Finished ||
                       player.GetStatus() == ScriptStatus::Failed;
            },
            200);
        if (player.GetStatus() == ScriptStatus::Failed)
            ADD_FAILURE() << player.GetFailure();
        return player.GetStatus();
    }

    UiScene scene{540, 960};
    InputState input{scene.engine};
    EventSystem& events = scene.Kept().CreateObject("EventSystem").AddComponent<EventSystem>();
    Button* button = nullptr;
    InputField* field = nullptr;
    int clicks = 0;
};

TEST_F(ScriptInterfaceTapTest, ATapByTextOrByPathClicksTheButton) {
    EXPECT_EQ(Play(R"([{"waitFrames": 1}, {"tapText": "Save"}, {"waitFrames": 1}])"),
              ScriptStatus::Finished);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Play(R"([{"tap": "DontDestroyOnLoad/Canvas/Save"}, {"waitFrames": 1}])"),
              ScriptStatus::Finished);
    EXPECT_EQ(clicks, 2);
    // The tap lands on the box's centre, in screen pixels of the scaled canvas.
    std::string whyNot;
    auto point = TapTarget::ScreenPointOf(
        scene.engine, *TapTarget::FindByPath(scene.engine, "DontDestroyOnLoad/Canvas/Save"),
        &whyNot);
    ASSERT_TRUE(point) << whyNot;
    EXPECT_FLOAT_EQ(point->x, 270);
    EXPECT_FLOAT_EQ(point->y, 140);
}

// Cells of a list share a name: a path names the first one a finger could touch.
TEST_F(ScriptInterfaceTapTest, APathSharedBySiblingsNamesTheFirstOneOnScreen) {
    Image& parked = scene.Fill("Row", {100, 600}, {200, 100}, Color::White());
    Image& offScreen = scene.Fill("Row", {100, 5000}, {200, 100}, Color::White());
    Image& shown = scene.Fill("Row", {100, 800}, {200, 100}, Color::White());
    parked.GetSceneObject().SetActive(false);
    scene.engine.Step();
    EXPECT_EQ(TapTarget::FindByPath(scene.engine, "DontDestroyOnLoad/Canvas/Row"),
              &shown.GetSceneObject());
    shown.GetSceneObject().SetActive(false);
    offScreen.GetSceneObject().SetActive(false);
    // None can be touched: the first one still names the path (the tap then says why not).
    EXPECT_EQ(TapTarget::FindByPath(scene.engine, "DontDestroyOnLoad/Canvas/Row"),
              &parked.GetSceneObject());
}

TEST_F(ScriptInterfaceTapTest, HiddenInterfaceTextIsNotFound) {
    button->GetSceneObject().AddComponent<CanvasGroup>().alpha = 0;
    EXPECT_TRUE(TapTarget::FindVisibleLabels(scene.engine, "Save").empty());
    button->GetSceneObject().GetComponent<CanvasGroup>()->alpha = 1;
    button->GetSceneObject().SetActive(false);
    EXPECT_TRUE(TapTarget::FindVisibleLabels(scene.engine, "Save").empty());
}

TEST_F(ScriptInterfaceTapTest, AScriptTapsAFieldAndTypesIntoIt) {
    EXPECT_EQ(
        Play(
            R"([{"tap": "DontDestroyOnLoad/Canvas/Name"}, {"type": "Zavine"}, {"key": "shift+left"},
                      {"type": "é"}, {"key": "enter"}, {"type": "ignored"}, {"waitFrames": 1}])"),
        ScriptStatus::Finished);
    EXPECT_EQ(field->GetText(), "Zaviné");
    EXPECT_FALSE(field->IsFocused());
}

}  // namespace
}  // namespace tollavex
