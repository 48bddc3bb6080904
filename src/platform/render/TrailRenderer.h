#pragma once

#include "platform/render/LocalBoundsRenderer.h"

namespace tollavex {

// Stands for a motion trail: sorting order. Draws nothing.
class TrailRenderer : public LocalBoundsRenderer {};

}  // namespace tollavex
