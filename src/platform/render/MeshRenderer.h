#pragma once

#include "platform/render/LocalBoundsRenderer.h"

namespace tollavex {

// Stands for a mesh: sorting order and materials (whose colour alpha fading writes). Draws nothing.
class MeshRenderer : public LocalBoundsRenderer {};

}  // namespace tollavex
