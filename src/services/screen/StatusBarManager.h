#pragma once

#include "platform/engine/Component.h"

namespace tollavex {

// Chooses the status bar once at start-up: shown over the content where a notch takes the top
// of the screen anyway, hidden elsewhere.
class StatusBarManager : public Component {
  protected:
    void Awake() override;
};

}  // namespace tollavex
