#include "platform/ui/widgets/InputField.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiText.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/widgets/InputFieldCaret.h"
#include "platform/ui/widgets/TouchScreenKeyboard.h"
#include "platform/ui/widgets/UiTextGeometry.h"

namespace tollavex {

namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte offset of character `index` (clamped to the end).
size_t ByteOffset(const std::string& s, int index) {
    return static_cast<size_t>(ByteOffsetOfCharacter(s, index));
}

int CharacterCount(const std::string& s) {
    return static_cast<int>(
        std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuationByte(c); }));
}

}  // namespace

void InputField::SetText(const std::string& value) {
    if (value == text)
        return;
    SetTextWithoutNotify(value);
    Changed();
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text = value;
    if (characterLimit > 0 && Length() > characterLimit)
        text.resize(ByteOffset(text, characterLimit));
    caret = std::min(caret, Length());
    anchor = std::min(anchor, Length());
    ShowText();
}

void InputField::AddValueChangedListener(ValueChangedListener listener) {
    if (listener)
        valueChanged.push_back(std::move(listener));
}

void InputField::RemoveAllValueChangedListeners() {
    valueChanged.clear();
}

void InputField::Select() {
    if (InputField* other = GetFocused(GetEngine()); other && other != this)
        other->DeactivateInputField();
}

void InputField::ActivateInputField() {
    Select();
    SetFocused(true);
    caret = anchor = Length();
    CaretMoved();
}

void InputField::DeactivateInputField() {
    SetFocused(false);
}

void InputField::SetFocused(bool value) {
    if (focused == value)
        return;
    focused = value;
    if (value && HasAwoken())
        EnsureCaretGraphic();
    // The keyboard is the engine's; a destroyed field's engine may be going down.
    if (TouchScreenKeyboard* keyboard = TouchScreenKeyboard::Find(GetEngine())) {
        if (value)
            keyboard->Open();
        else
            keyboard->Close();
    }
}

void InputField::SetSelection(int anchorIndex, int caretIndex) {
    anchor = std::clamp(anchorIndex, 0, Length());
    caret = std::clamp(caretIndex, 0, Length());
    CaretMoved();
}

void InputField::InsertText(const std::string& typed) {
    std::string insert = contentFilter ? contentFilter(typed) : typed;
    if (insert.empty())
        return;
    if (characterLimit > 0) {
        int room = characterLimit - (Length() - std::abs(caret - anchor));
        if (room <= 0)
            return;
        if (CharacterCount(insert) > room)
            insert.resize(ByteOffset(insert, room));
    }
    Replace(std::min(caret, anchor), std::max(caret, anchor), insert);
}

void InputField::Backspace() {
    if (caret != anchor)
        return Replace(std::min(caret, anchor), std::max(caret, anchor), "");
    if (caret > 0)
        Replace(caret - 1, caret, "");
}

void InputField::Delete() {
    if (caret != anchor)
        return Replace(std::min(caret, anchor), std::max(caret, anchor), "");
    if (caret < Length())
        Replace(caret, caret + 1, "");
}

void InputField::MoveCaret(int characters, bool extendSelection) {
    if (!extendSelection && caret != anchor) {
        // An arrow without shift collapses the selection to its side.
        caret = characters < 0 ? std::min(caret, anchor) : std::max(caret, anchor);
    } else {
        caret = std::clamp(caret + characters, 0, Length());
    }
    if (!extendSelection)
        anchor = caret;
    CaretMoved();
}

void InputField::MoveCaretToStart(bool extendSelection) {
    caret = 0;
    if (!extendSelection)
        anchor = caret;
    CaretMoved();
}

void InputField::MoveCaretToEnd(bool extendSelection) {
    caret = Length();
    if (!extendSelection)
        anchor = caret;
    CaretMoved();
}

void InputField::SelectAll() {
    anchor = 0;
    caret = Length();
    CaretMoved();
}

void InputField::HandleKey(KeyPress press) {
    switch (press.key) {
        case InputKey::Backspace:
            Backspace();
            break;
        case InputKey::Delete:
            Delete();
            break;
        case InputKey::Left:
            MoveCaret(-1, press.shift);
            break;
        case InputKey::Right:
            MoveCaret(1, press.shift);
            break;
        case InputKey::Home:
            MoveCaretToStart(press.shift);
            break;
        case InputKey::End:
            MoveCaretToEnd(press.shift);
            break;
        case InputKey::SelectAll:
            SelectAll();
            break;
        // Both end the edit and keep what was typed: nothing typed is thrown away.
        case InputKey::Enter:
        case InputKey::Escape:
            DeactivateInputField();
            break;
    }
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (!interactable || !CanvasGroup::IsInteractableInHierarchy(GetSceneObject()))
        return;
    if (!focused)
        ActivateInputField();
    UiText* shown = textComponent.Get();
    if (!shown || shown->text != text)
        return;
    if (auto hit = UiTextGeometry::HitTestScreenPoint(*shown, eventData.position)) {
        int at = CharacterIndexOfByte(text, hit->index) + hit->trailing;
        SetSelection(at, at);
    }
}

InputField* InputField::GetFocused(Engine& engine) {
    std::vector<Scene*> scenes = engine.Scenes().GetLoadedScenes();
    scenes.push_back(&engine.Scenes().GetKeptScene());
    for (Scene* scene : scenes)
        for (const auto& object : scene->GetAllObjects())
            for (InputField* field : object->GetComponents<InputField>())
                if (field->focused && !field->IsDestroyed())
                    return field;
    return nullptr;
}

bool InputField::IsCaretVisible() const {
    if (!focused)
        return false;
    if (!(caretBlinkPeriodS > 0))
        return true;
    const double since = GetEngine().Time().time - blinkStart;
    return std::fmod(std::max(since, 0.0), 2.0 * caretBlinkPeriodS) < caretBlinkPeriodS;
}

void InputField::Start() {
    EnsureCaretGraphic();
    ShowText();
}

void InputField::Update() {
    if (!focused)
        return;
    if (!interactable || !CanvasGroup::IsInteractableInHierarchy(GetSceneObject()))
        return;
    const InputState* input = InputState::Find(GetEngine());
    if (!input)
        return;
    for (const KeyboardInput& typed : input->GetKeyboardInputThisFrame()) {
        // A key may end the edit (enter) or a listener move the focus elsewhere.
        if (!focused)
            break;
        if (const auto* characters = std::get_if<std::string>(&typed))
            InsertText(*characters);
        else
            HandleKey(std::get<KeyPress>(typed));
    }
}

void InputField::OnDisable() {
    SetFocused(false);
}

void InputField::OnDestroy() {
    SetFocused(false);
}

void InputField::Replace(int from, int to, const std::string& insert) {
    size_t begin = ByteOffset(text, from);
    size_t end = ByteOffset(text, to);
    text.replace(begin, end - begin, insert);
    caret = anchor = from + CharacterCount(insert);
    CaretMoved();
    ShowText();
    Changed();
}

void InputField::Changed() {
    auto listeners = valueChanged;
    for (auto& listener : listeners)
        listener(text);
}

int InputField::Length() const {
    return CharacterCount(text);
}

void InputField::ShowText() {
    if (UiText* shown = textComponent.Get())
        shown->text = text;
    if (Graphic* hint = placeholder.Get())
        hint->SetEnabled(text.empty());
}

void InputField::EnsureCaretGraphic() {
    if (caretGraphic)
        return;
    UiText* shown = textComponent.Get();
    if (!shown)
        return;
    auto& graphic = shown->GetSceneObject().AddComponent<InputFieldCaret>();
    graphic.field = WeakRef<InputField>(*this);
    caretGraphic = WeakRef<InputFieldCaret>(graphic);
}

void InputField::CaretMoved() {
    blinkStart = GetEngine().Time().time;
}

}  // namespace tollavex
