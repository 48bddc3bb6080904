#pragma once

#include "platform/engine/WeakRef.h"
#include "platform/ui/Graphic.h"

namespace tollavex {

class InputField;

// Draws a focused field's blinking caret, or its selection, over the field's text. The field
// puts it beside its text component; it takes no raycasts.
class InputFieldCaret : public Graphic {
  public:
    WeakRef<InputField> field;

  protected:
    void Awake() override;
    void Draw(cairo_t* cr, const cairo_matrix_t& localToDevice, float alpha) override;
    void AddOwnDrawState(DrawState& state) const override;
};

}  // namespace tollavex
