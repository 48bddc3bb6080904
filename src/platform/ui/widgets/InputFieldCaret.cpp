#include "platform/ui/widgets/InputFieldCaret.h"

#include <algorithm>

#include "platform/render/DrawState.h"
#include "platform/ui/UiPictureDrawing.h"
#include "platform/ui/UiText.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/UiTextGeometry.h"

namespace tollavex {

void InputFieldCaret::Awake() {
    Graphic::Awake();
    raycastTarget = false;
}

void InputFieldCaret::AddOwnDrawState(DrawState& state) const {
    // The text it stands over adds its own state.
    const InputField* owner = field.Get();
    state.Add(owner && owner->IsFocused());
    if (!owner || !owner->IsFocused())
        return;
    state.Add(owner->GetCaretPosition()), state.Add(owner->GetSelectionAnchor());
    state.Add(owner->IsCaretVisible()), state.Add(owner->caretWidth);
    state.Add(owner->caretColor), state.Add(owner->selectionColor);
    state.Add(owner->textComponent.Get() != nullptr);
}

void InputFieldCaret::Draw(cairo_t* cr, const cairo_matrix_t& localToDevice, float alpha) {
    const InputField* owner = field.Get();
    if (!owner || !owner->IsFocused())
        return;
    const UiText* text = owner->textComponent.Get();
    if (!text)
        return;
    const std::string& shown = text->text;
    const float fade = color.a * alpha;
    const int caret = owner->GetCaretPosition(), anchor = owner->GetSelectionAnchor();
    if (caret != anchor) {
        const Rect from = UiTextGeometry::CaretRect(
            *text, shown, ByteOffsetOfCharacter(shown, std::min(caret, anchor)), localToDevice);
        const Rect to = UiTextGeometry::CaretRect(
            *text, shown, ByteOffsetOfCharacter(shown, std::max(caret, anchor)), localToDevice);
        const Rect band{std::min(from.x, to.x), from.y, std::abs(to.x - from.x), from.height};
        const Color tint = owner->selectionColor;
        FillUiRect(cr, localToDevice, band, tint.WithAlpha(tint.a * fade));
        return;
    }
    if (!owner->IsCaretVisible())
        return;
    const Rect at =
        UiTextGeometry::CaretRect(*text, shown, ByteOffsetOfCharacter(shown, caret), localToDevice);
    const Rect bar{at.x - owner->caretWidth / 2, at.y, owner->caretWidth, at.height};
    const Color tint = owner->caretColor;
    FillUiRect(cr, localToDevice, bar, tint.WithAlpha(tint.a * fade));
}

}  // namespace tollavex
