#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"
#include "teams/formations/Tactic.h"

namespace tollavex {

// Holds every formation of a board in the order the formation selectors step through them.
class TacticsCentralizer : public Component {
  public:
    std::vector<WeakRef<Tactic>> tactics;
};

}  // namespace tollavex
