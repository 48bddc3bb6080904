#pragma once

#include "platform/engine/Component.h"

namespace tollavex {

// Settings a child gives the layout group above it.
class LayoutElement : public Component {
  public:
    // The group leaves this child where it is and lays out the others as if it were absent.
    bool ignoreLayout = false;
};

}  // namespace tollavex
