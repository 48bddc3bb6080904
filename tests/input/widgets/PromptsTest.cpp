#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "input/widgets/ModalDialog.h"
#include "input/widgets/Toast.h"
#include "input/widgets/UiFactory.h"
#include "platform/engine/Log.h"
#include "platform/input/InputState.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTestKit.h"
#include "platform/ui/UiText.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"

namespace tollavex {
namespace {

using namespace uitest;

// The dialog and the toast over a screen of the reference size, with one button of the scene
// below under the dialog's middle.
class PromptsTest : public ::testing::Test {
  protected:
    UiScene scene{1080, 1920};
    InputState input{scene.engine};
    ModalDialog* dialog = nullptr;
    Toast* toast = nullptr;
    int clicksBelow = 0;
    std::vector<std::string> answers;

    void SetUp() override {
        scene.canvas->GetSceneObject().AddComponent<GraphicRaycaster>();
        scene.Kept().CreateObject("EventSystem").AddComponent<EventSystem>();
        Image& below = scene.Fill("Below", {0, 0}, {1080, 1920}, Color::White());
        below.GetSceneObject().AddComponent<Button>().AddOnClickListener([this] { ++clicksBelow; });
        dialog = &ModalDialog::Build(scene.Kept());
        toast = &Toast::Build(scene.Kept());
        Step(2);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.engine.Step();
    }
    void Tap(Vector2 at) {
        input.InjectPointerDown(at);
        input.InjectPointerUp(at);
        Step(3);
    }
    // Where a control of the open dialog is on screen.
    Vector2 CentreOf(const char* name) {
        Transform* found = dialog->dialogObject->GetTransform().Find(std::string("Panel/") + name);
        EXPECT_NE(found, nullptr) << name;
        const Rect rect = WorldRect(*found->GetSceneObject().GetComponent<RectTransform>());
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }
    void TapButton(const char* name) { Tap(CentreOf(name)); }
    void Type(const std::string& text) {
        input.InjectText(text);
        Step();
    }
    void Press(InputKey key) {
        input.InjectKey(key);
        Step();
    }
    void AskName() {
        dialog->AskText(
            "Name your team", "", 10, "Save",
            [this](const std::string& name) { answers.push_back(name); },
            [this] { answers.push_back("<cancelled>"); });
        Step();
    }
};

TEST_F(PromptsTest, AQuestionRunsTheChosenAnswerOnceAndKeepsTapsFromTheSceneBelow) {
    for (const char* choice : {"AcceptButton", "CancelButton"}) {
        answers.clear();
        dialog->Confirm(
            "Delete this card?", "Delete", "Cancel", [this] { answers.push_back("delete"); },
            [this] { answers.push_back("cancel"); });
        Step();
        EXPECT_EQ(dialog->acceptLabel->text, "Delete");
        Tap({540, 1500});  // the backdrop
        EXPECT_TRUE(dialog->IsOpen());
        const Vector2 control = CentreOf(choice);
        Tap(control);
        EXPECT_FALSE(dialog->IsOpen());
        EXPECT_EQ(answers, std::vector<std::string>{
                               choice == std::string("AcceptButton") ? "delete" : "cancel"});
        Tap(control);  // hidden now: the tap goes to the scene
    }
    EXPECT_EQ(clicksBelow, 2);
}

TEST_F(PromptsTest, ATextIsTakenOnlyWhenItHoldsOneToTheMostCharactersAndComesTrimmed) {
    AskName();
    EXPECT_TRUE(InputField::GetFocused(scene.engine) == dialog->inputField.Get());
    Press(InputKey::Enter);
    Type("   ");
    TapButton("AcceptButton");
    EXPECT_TRUE(dialog->IsOpen()) << "blank names are refused";
    EXPECT_FALSE(dialog->acceptButton->interactable);
    Type(" Demo XI longer than ten");
    EXPECT_EQ(dialog->inputField->GetText(), "    Demo X") << "the field stops at ten";
    TapButton("AcceptButton");
    EXPECT_EQ(answers, std::vector<std::string>{"Demo X"});
}

TEST_F(PromptsTest, EscapeCancelsEnterAcceptsAndTheKeyIsTheDialogsInTheFrameItCloses) {
    AskName();
    Press(InputKey::Escape);
    EXPECT_TRUE(dialog->TakesKeys()) << "a scene reading Escape this frame must leave it";
    Step();
    EXPECT_FALSE(dialog->TakesKeys());
    AskName();
    Type("Élan");
    Press(InputKey::Enter);
    EXPECT_EQ(answers, (std::vector<std::string>{"<cancelled>", "Élan"}));
}

TEST_F(PromptsTest, AnAnswerMayOpenTheNextDialog) {
    dialog->Confirm("Discard changes?", "Discard", "Keep editing", [this] {
        dialog->Confirm("Really?", "Yes", "No", [this] { answers.push_back("yes"); });
    });
    Step();
    TapButton("AcceptButton");
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->titleText->text, "Really?");
    TapButton("AcceptButton");
    EXPECT_EQ(answers, std::vector<std::string>{"yes"});
}

TEST_F(PromptsTest, AToastFadesInStaysForItsTimeAndIsReplacedByTheNextMessage) {
    toast->Show("Saved to Pictures/Tollavex", 1.0f);
    Step();
    EXPECT_TRUE(toast->panelObject->ActiveInHierarchy());
    EXPECT_LT(toast->fade->alpha, 1.0f);
    Step(20);
    EXPECT_FLOAT_EQ(toast->fade->alpha, 1.0f);
    toast->Show("No players match", 1.0f);
    EXPECT_EQ(toast->messageText->text, "No players match");
    Step(50);
    EXPECT_TRUE(toast->IsShowing()) << "the second message has its own second";
    Step(20);
    EXPECT_FALSE(toast->IsShowing());
    EXPECT_FALSE(toast->panelObject->ActiveInHierarchy());

    // A message that no longer holds is taken back; a newer one is not.
    toast->Show("No countries match");
    toast->HideIfShowing("No players match");
    EXPECT_TRUE(toast->IsShowing());
    toast->HideIfShowing("No countries match");
    EXPECT_FALSE(toast->IsShowing());
}

TEST(ShowToast, LogsTheMessageAlsoWhenNoToastExists) {
    Singleton::Clear();
    LogCapture log;
    ShowToast("No camera found");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "No camera found"));
}

}  // namespace
}  // namespace tollavex
