#include "platform/ui/widgets/InputField.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiText.h"

namespace tollavex {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset of character `index` (clamped to the end).
size_t ByteOffset(const std::string& s, int index) {
    size_t i = 0;
    for (int n = 0; n < index && i < s.size(); ++n) {
        ++i;
        while (i < s.size() && IsContinuationByte(s[i])) ++i;
    }
    return i;
}

int CharacterCount(const std::string& s) {
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuationByte(c); }));
}

}  // namespace

void InputField::SetText(const std::string& value) {
    if (value == text) return;
    SetTextWithoutNotify(value);
    Changed();
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text = value;
    if (characterLimit > 0 && Length() > characterLimit) text.resize(ByteOffset(text, characterLimit));
    caret = std::min(caret, Length());
    anchor = std::min(anchor, Length());
    if (UiText* shown = textComponent.Get()) shown->text = text;
}

void InputField::AddValueChangedListener(ValueChangedListener listener) {
    if (listener) valueChanged.push_back(std::move(listener));
}

void InputField::RemoveAllValueChangedListeners() { valueChanged.clear(); }

void InputField::Select() {
    if (InputField* other = GetFocused(GetEngine()); other && other != this) other->DeactivateInputField();
}

void InputField::ActivateInputField() {
    Select();
    focused = true;
    caret = anchor = Length();
}

void InputField::DeactivateInputField() { focused = false; }

void InputField::SetSelection(int anchorIndex, int caretIndex) {
    anchor = std::clamp(anchorIndex, 0, Length());
    caret = std::clamp(caretIndex, 0, Length());
}

void InputField::InsertText(const std::string& typed) {
    if (typed.empty()) return;
    std::string insert = typed;
    if (characterLimit > 0) {
        int room = characterLimit - (Length() - std::abs(caret - anchor));
        if (room <= 0) return;
        if (CharacterCount(insert) > room) insert.resize(ByteOffset(insert, room));
    }
    Replace(std::min(caret, anchor), std::max(caret, anchor), insert);
}

void InputField::Backspace() {
    if (caret != anchor) return Replace(std::min(caret, anchor), std::max(caret, anchor), "");
    if (caret > 0) Replace(caret - 1, caret, "");
}

void InputField::Delete() {
    if (caret != anchor) return Replace(std::min(caret, anchor), std::max(caret, anchor), "");
    if (caret < Length()) Replace(caret, caret + 1, "");
}

void InputField::MoveCaret(int characters, bool extendSelection) {
    if (!extendSelection && caret != anchor) {
        // An arrow without shift collapses the selection to its side.
        caret = characters < 0 ? std::min(caret, anchor) : std::max(caret, anchor);
    } else {
        caret = std::clamp(caret + characters, 0, Length());
    }
    if (!extendSelection) anchor = caret;
}

void InputField::MoveCaretToStart(bool extendSelection) {
    caret = 0;
    if (!extendSelection) anchor = caret;
}

void InputField::MoveCaretToEnd(bool extendSelection) {
    caret = Length();
    if (!extendSelection) anchor = caret;
}

void InputField::SelectAll() {
    anchor = 0;
    caret = Length();
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!interactable || !CanvasGroup::IsInteractableInHierarchy(GetSceneObject())) return;
    ActivateInputField();
}

InputField* InputField::GetFocused(Engine& engine) {
    std::vector<Scene*> scenes = engine.Scenes().GetLoadedScenes();
    scenes.push_back(&engine.Scenes().GetKeptScene());
    for (Scene* scene : scenes)
        for (const auto& object : scene->GetAllObjects())
            for (InputField* field : object->GetComponents<InputField>())
                if (field->focused && !field->IsDestroyed()) return field;
    return nullptr;
}

void InputField::Update() {}

void InputField::OnDisable() { focused = false; }

void InputField::Replace(int from, int to, const std::string& insert) {
    size_t begin = ByteOffset(text, from);
    size_t end = ByteOffset(text, to);
    text.replace(begin, end - begin, insert);
    caret = anchor = from + CharacterCount(insert);
    if (UiText* shown = textComponent.Get()) shown->text = text;
    Changed();
}

void InputField::Changed() {
    auto listeners = valueChanged;
    for (auto& listener : listeners) listener(text);
}

int InputField::Length() const { return CharacterCount(text); }

}  // namespace tollavex
