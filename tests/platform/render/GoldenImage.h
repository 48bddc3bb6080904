#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/render/Texture.h"

namespace tollavex::rendertest {

// Compares a picture with golden/<name>.png beside this file, channel by channel after both
// went through PNG, within `tolerance` (0..255); up to `outlierFraction` of the pixels may
// differ by more. A mismatch writes golden/<name>.actual.png. With TOLLAVEX_UPDATE_GOLDEN=1
// in the environment the golden file is written instead.
::testing::AssertionResult MatchesGolden(const Texture& actual, const std::string& name,
                                         int tolerance = 2, double outlierFraction = 0);

}  // namespace tollavex::rendertest
