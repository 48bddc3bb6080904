#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiText.h"
#include "platform/ui/widgets/Button.h"

namespace tollavex {

// An interface button and its caption, kept together so a scene can wire and relabel them.
class SimpleButton : public Component {
  public:
    WeakRef<tollavex::Button> button;
    WeakRef<UiText> text;

    tollavex::Button* Button() const { return button.Get(); }
    UiText* Text() const { return text.Get(); }
};

}  // namespace tollavex
