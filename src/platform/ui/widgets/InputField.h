#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"
#include "platform/input/InputKey.h"
#include "platform/ui/events/PointerHandlers.h"

namespace tollavex {

class Graphic;
class InputFieldCaret;
class UiText;

// A one-line text field. Selected, it takes the keyboard's text and editing keys (on the
// desktop, the physical keyboard); every change of the text calls the value-changed
// listeners with the new text. The text is shown in textComponent, the caret and the
// selection drawn over it. The text component shows plain text (no markup).
//
// While focused, each frame's typing and editing keys edit the text: backspace, delete, left
// and right (with shift extending the selection), home and end, ctrl+A selecting all, enter
// and escape ending the edit (the text is kept). A click focuses the field and puts the caret
// at the character clicked.
class InputField : public Component, public IPointerClickHandler {
  public:
    using ValueChangedListener = std::function<void(const std::string&)>;

    WeakRef<UiText> textComponent;
    // Shown while the text is empty ("Type a name", say); hidden otherwise.
    WeakRef<Graphic> placeholder;
    bool interactable = true;
    // Characters, not bytes; 0 for no limit. Typing and pasting stop at it; SetText cuts to it.
    int characterLimit = 0;
    // Typed or pasted text passes through this before it goes in (digits only, upper-cased
    // letters, say); none lets everything in. Text set by code is not filtered.
    std::function<std::string(std::string_view typed)> contentFilter;
    Color caretColor = Color::FromBytes(40, 40, 48);
    Color selectionColor = Color::FromBytes(120, 170, 255, 110);
    // Canvas units.
    float caretWidth = 3;
    // Seconds the caret stays on, then off.
    float caretBlinkPeriodS = 0.5f;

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

    // One editing key as the keyboard sends it.
    void HandleKey(KeyPress press);

    void OnPointerClick(PointerEventData& eventData) override;

    // The focused field of the engine, none when there is none.
    static InputField* GetFocused(Engine& engine);

    // Whether the blinking caret is on now (also right after every edit and caret move).
    bool IsCaretVisible() const;

  protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Replace(int from, int to, const std::string& insert);
    void Changed();
    int Length() const;
    void ShowText();
    void EnsureCaretGraphic();
    void CaretMoved();
    void SetFocused(bool value);

    std::string text;
    std::vector<ValueChangedListener> valueChanged;
    bool focused = false;
    int caret = 0;
    int anchor = 0;
    double blinkStart = 0;
    WeakRef<InputFieldCaret> caretGraphic;
};

}  // namespace tollavex
