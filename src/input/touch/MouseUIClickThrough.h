#pragma once

#include "platform/engine/Component.h"

namespace tollavex {

// Marks an interface element the pointer may be over without counting as over the interface
// (a see-through backdrop above 2D objects that must stay tappable).
class MouseUIClickThrough : public Component {};

}  // namespace tollavex
