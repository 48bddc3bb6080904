#include "platform/ui/widgets/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputState.h"
#include "platform/ui/UiTestKit.h"
#include "platform/ui/UiText.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/widgets/TouchScreenKeyboard.h"

namespace tollavex {
namespace {

using namespace uitest;

class RecordedKeyboard : public TouchScreenKeyboard {
  public:
    void Open() override { open = true, ++opens; }
    void Close() override { open = false; }
    bool IsOpen() const override { return open; }
    bool open = false;
    int opens = 0;
};

// A 400 x 200 screen with two name fields, each a white box holding its left-aligned text.
class InputFieldTest : public ::testing::Test {
  protected:
    InputFieldTest() {
        scene.engine.SetService<TouchScreenKeyboard>(&keyboard);
        scene.canvas->GetSceneObject().AddComponent<GraphicRaycaster>();
        first = &MakeField("First", {20, 120});
        second = &MakeField("Second", {20, 20});
        first->AddValueChangedListener(
            [this](const std::string& value) { changes.push_back(value); });
    }
    ~InputFieldTest() override { scene.engine.SetService<TouchScreenKeyboard>(nullptr); }

    InputField& MakeField(const std::string& name, Vector2 at) {
        Image& background = scene.Fill(name, at, {360, 60}, Color::White());
        RectTransform& textBox =
            scene.Box(name + "Text", {10, 0}, {340, 60}, background.GetRectTransform());
        auto& text = textBox.GetSceneObject().AddComponent<UiText>();
        text.color = Color::Black();
        text.style.fontFamily = "DejaVu Sans";
        text.style.fontSizePx = 30;
        text.style.alignH = TextAlignH::Left;
        auto& field = background.GetSceneObject().AddComponent<InputField>();
        field.textComponent = WeakRef<UiText>(text);
        return field;
    }

    // One frame with `events` typed into it.
    void Type(const std::vector<KeyboardInput>& events) {
        for (const auto& e : events) {
            if (const auto* text = std::get_if<std::string>(&e))
                input.InjectText(*text);
            else
                input.InjectKey(std::get<KeyPress>(e));
        }
        scene.engine.Step();
    }

    UiScene scene{400, 200};
    InputState input{scene.engine};
    RecordedKeyboard keyboard;
    EventSystem& events = scene.Kept().CreateObject("EventSystem").AddComponent<EventSystem>();
    InputField* first = nullptr;
    InputField* second = nullptr;
    std::vector<std::string> changes;
};

KeyPress Key(InputKey key, bool shift = false) {
    return {key, shift};
}

TEST_F(InputFieldTest, TypingAndEditingKeysEditTheFocusedField) {
    struct Case {
        const char* what;
        std::string start;
        std::vector<KeyboardInput> typed;
        std::string text;
        int caret;
        int anchor;
    };
    const Case cases[] = {
        {"typing appends at the caret", "Ro", {std::string("ná"), std::string("n")}, "Ronán", 5, 5},
        {"backspace takes one character, UTF-8 aware",
         "Zoë",
         {Key(InputKey::Backspace)},
         "Zo",
         2,
         2},
        {"left then typing inserts", "Sla", {Key(InputKey::Left), std::string("e")}, "Slea", 3, 3},
        {"home then delete takes the first",
         "Xalo",
         {Key(InputKey::Home), Key(InputKey::Delete)},
         "alo",
         0,
         0},
        {"shift+left selects, typing replaces the selection",
         "Kave",
         {Key(InputKey::Left, true), Key(InputKey::Left, true), std::string("zo")},
         "Kazo",
         4,
         4},
        {"ctrl+a selects everything", "Valé", {Key(InputKey::SelectAll)}, "Valé", 4, 0},
        {"ctrl+a then typing replaces everything",
         "Valé",
         {Key(InputKey::SelectAll), std::string("Rusébia")},
         "Rusébia",
         7,
         7},
        {"shift+home selects to the start, backspace clears it",
         "Ilvesta",
         {Key(InputKey::Home, true), Key(InputKey::Backspace)},
         "",
         0,
         0},
        {"end after home",
         "Gullit",
         {Key(InputKey::Home), Key(InputKey::End), std::string("!")},
         "Gullit!",
         7,
         7},
        {"an arrow without shift collapses the selection",
         "Baggio",
         {Key(InputKey::SelectAll), Key(InputKey::Left)},
         "Baggio",
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        first->SetTextWithoutNotify(c.start);
        first->ActivateInputField();
        Type(c.typed);
        EXPECT_EQ(first->GetText(), c.text);
        EXPECT_EQ(first->textComponent->text, c.text);
        EXPECT_EQ(first->GetCaretPosition(), c.caret);
        EXPECT_EQ(first->GetSelectionAnchor(), c.anchor);
        EXPECT_TRUE(first->IsFocused());
    }
}

TEST_F(InputFieldTest, ListenersHearEachChangeOnceAndNothingElse) {
    first->ActivateInputField();
    Type({std::string("Ab"), Key(InputKey::Left), Key(InputKey::Home), Key(InputKey::Delete)});
    // Caret moves change nothing; a delete at the end would not either.
    Type({Key(InputKey::End), Key(InputKey::Delete)});
    EXPECT_EQ(changes, (std::vector<std::string>{"Ab", "b"}));
    first->SetText("b");  // the same text: no change
    first->SetText("Croyvan");
    EXPECT_EQ(changes.back(), "Croyvan");
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersAndKeepsTheCut) {
    first->characterLimit = 4;
    first->ActivateInputField();
    Type({std::string("Müller")});
    EXPECT_EQ(first->GetText(), "Müll");
    Type({std::string("x")});
    EXPECT_EQ(first->GetText(), "Müll");
    // A selection makes room for what replaces it.
    Type({Key(InputKey::Left, true), std::string("er")});
    EXPECT_EQ(first->GetText(), "Müle");
    EXPECT_EQ(changes, (std::vector<std::string>{"Müll", "Müle"}));
}

TEST_F(InputFieldTest, OnlyTheFocusedFieldTypesAndEnterOrEscapeEndTheEdit) {
    first->ActivateInputField();
    EXPECT_TRUE(keyboard.IsOpen());
    second->Select();
    second->ActivateInputField();
    EXPECT_FALSE(first->IsFocused());
    EXPECT_TRUE(second->IsFocused());
    EXPECT_EQ(InputField::GetFocused(scene.engine), second);
    Type({std::string("Sun")});
    EXPECT_EQ(first->GetText(), "");
    EXPECT_EQ(second->GetText(), "Sun");
    EXPECT_TRUE(keyboard.IsOpen());

    for (InputKey end : {InputKey::Enter, InputKey::Escape}) {
        second->ActivateInputField();
        Type({Key(end), std::string("x")});
        EXPECT_FALSE(second->IsFocused());
        EXPECT_FALSE(keyboard.IsOpen());
        // What was typed stays; what came after the end of the edit is not taken.
        EXPECT_EQ(second->GetText(), "Sun");
    }
    EXPECT_EQ(InputField::GetFocused(scene.engine), nullptr);
}

TEST_F(InputFieldTest, AClickFocusesThePointedFieldAndPlacesTheCaret) {
    second->SetTextWithoutNotify("Beckenbauer");
    first->ActivateInputField();
    // Left of the text, then far right of it, then in the middle.
    struct Case {
        float x;
        int caret;
    };
    const int length = 11;
    for (const Case& c : {Case{31, 0}, Case{370, length}}) {
        input.InjectPointerDown({c.x, 50});
        input.InjectPointerUp({c.x, 50});
        scene.engine.RunFrames(2);
        EXPECT_TRUE(second->IsFocused());
        EXPECT_FALSE(first->IsFocused());
        EXPECT_EQ(second->GetCaretPosition(), c.caret);
    }
    input.InjectPointerDown({120, 50});
    input.InjectPointerUp({120, 50});
    scene.engine.RunFrames(2);
    EXPECT_GT(second->GetCaretPosition(), 0);
    EXPECT_LT(second->GetCaretPosition(), length);
}

TEST_F(InputFieldTest, PlaceholderShowsOnlyWhileEmpty) {
    RectTransform& hintBox =
        scene.Box("Hint", {10, 0}, {340, 60}, first->textComponent->GetRectTransform());
    auto& hint = hintBox.GetSceneObject().AddComponent<UiText>();
    hint.text = "Player name";
    first->placeholder = WeakRef<Graphic>(hint);
    scene.engine.Step();
    EXPECT_TRUE(hint.IsEnabled());
    first->ActivateInputField();
    Type({std::string("R")});
    EXPECT_FALSE(hint.IsEnabled());
    Type({Key(InputKey::Backspace)});
    EXPECT_TRUE(hint.IsEnabled());
}

TEST_F(InputFieldTest, TheCaretBlinksAndTheSelectionIsHighlighted) {
    // The empty first field's caret sits at the text box's left edge (x 30), mid-height (y 150).
    auto caretShows = [&] {
        for (int x = 26; x < 36; ++x)
            if (scene.Pixel(x, 150).r < 0.5f)
                return true;
        return false;
    };
    // Pixels tinted by the selection's blue over the white field.
    auto selectedPixels = [&] {
        int count = 0;
        for (int x = 25; x < 300; ++x)
            for (int y = 125; y < 175; ++y)
                if (Color c = scene.Pixel(x, y); c.b > 0.9f && c.r > 0.6f && c.r < 0.85f)
                    ++count;
        return count;
    };
    scene.engine.Step();
    EXPECT_FALSE(caretShows());
    first->ActivateInputField();
    scene.engine.Step();
    EXPECT_TRUE(caretShows());
    // Off for the second half of each blink, back on after the next edit.
    scene.engine.RunFrames(36);
    EXPECT_FALSE(caretShows());
    Type({std::string("Fabo"), Key(InputKey::Home)});
    EXPECT_TRUE(caretShows());
    EXPECT_EQ(selectedPixels(), 0);
    Type({Key(InputKey::SelectAll)});
    EXPECT_GT(selectedPixels(), 200);
    first->DeactivateInputField();
    scene.engine.Step();
    EXPECT_EQ(selectedPixels(), 0);
}

// The card editor's way with its one shared field: a tap on a pair of labels points the field
// at that pair, and typing then writes into both labels of the pair only.
TEST_F(InputFieldTest, OneSharedFieldEditsWhicheverLabelPairWasTappedLast) {
    std::string nameBig = "Morvi", nameSmall = "Morvi", rating = "93";
    auto editPair = [this](std::vector<std::string*> labels) {
        first->RemoveAllValueChangedListeners();
        first->SetText(*labels.front());
        first->AddValueChangedListener([labels](const std::string& value) {
            for (std::string* label : labels)
                *label = value;
        });
        first->Select();
        first->ActivateInputField();
    };
    editPair({&nameBig, &nameSmall});
    Type({Key(InputKey::Backspace), std::string("y")});
    EXPECT_EQ(nameBig, "Morvy");
    EXPECT_EQ(nameSmall, "Morvy");
    editPair({&rating});
    EXPECT_EQ(first->GetText(), "93");
    Type({Key(InputKey::SelectAll), std::string("99")});
    EXPECT_EQ(rating, "99");
    EXPECT_EQ(nameBig, "Morvy");
    EXPECT_TRUE(keyboard.IsOpen());
}

}  // namespace
}  // namespace tollavex
