#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/events/PointerHandlers.h"

namespace tollavex {

class UiText;

// A one-line text field. Selected, it takes the keyboard's text and editing keys (on the
// desktop, the physical keyboard); every change of the text calls the value-changed
// listeners with the new text. The text is shown in textComponent, the caret and the
// selection drawn over it.
class InputField : public Component, public IPointerClickHandler {
public:
    using ValueChangedListener = std::function<void(const std::string&)>;

    Ref<UiText> textComponent;
    bool interactable = true;
    // Characters, not bytes; 0 for no limit.
    int characterLimit = 0;

    const std::string& GetText() const { return text; }
    // Sets the text and tells the listeners when it changed.
    void SetText(const std::string& value);
    // Sets the text without telling anyone.
    void SetTextWithoutNotify(const std::string& value);

    void AddValueChangedListener(ValueChangedListener listener);
    void RemoveAllValueChangedListeners();

    // Makes this the field the keyboard types into (deselecting any other).
    void Select();
    // Raises the keyboard and places the caret at the end with nothing selected.
    void ActivateInputField();
    void DeactivateInputField();
    bool IsFocused() const { return focused; }

    // Caret and selection as character indices; anchor == caret means no selection.
    int GetCaretPosition() const { return caret; }
    int GetSelectionAnchor() const { return anchor; }
    void SetSelection(int anchorIndex, int caretIndex);

    // Editing, as the keyboard does it while focused.
    void InsertText(const std::string& typed);
    void Backspace();
    void Delete();
    void MoveCaret(int characters, bool extendSelection);
    void MoveCaretToStart(bool extendSelection);
    void MoveCaretToEnd(bool extendSelection);
    void SelectAll();

    void OnPointerClick(PointerEventData& eventData) override;

    // The focused field of the engine, none when there is none.
    static InputField* GetFocused(Engine& engine);

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Replace(int from, int to, const std::string& insert);
    void Changed();
    int Length() const;

    std::string text;
    std::vector<ValueChangedListener> valueChanged;
    bool focused = false;
    int caret = 0;
    int anchor = 0;
};

}  // namespace tollavex
