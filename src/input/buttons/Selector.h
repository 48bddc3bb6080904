#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiText.h"
#include "platform/ui/widgets/Button.h"

namespace tollavex {

// A previous control, a value label and a next control; the scene wires the buttons.
class Selector : public Component {
  public:
    WeakRef<Button> leftButton;
    WeakRef<Button> rightButton;
    WeakRef<UiText> nameText;
};

}  // namespace tollavex
