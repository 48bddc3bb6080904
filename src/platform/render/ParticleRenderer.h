#pragma once

#include "platform/render/LocalBoundsRenderer.h"

namespace tollavex {

// Stands for a particle system: sorting order. Draws nothing.
class ParticleRenderer : public LocalBoundsRenderer {};

}  // namespace tollavex
