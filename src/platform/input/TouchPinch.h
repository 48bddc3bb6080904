#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "platform/engine/Math.h"

namespace tollavex {

// Follows the fingers on a touch screen and tells how far two of them spread or closed: the
// desktop window's event pump turns its answers into pinches of the input state.
class TouchPinch {
  public:
    void Down(int64_t finger, Vector2 at);
    void Up(int64_t finger);
    // While exactly two fingers touch and one of them moves: the factor their distance changed
    // by (above 1 apart, below 1 together). None otherwise.
    std::optional<float> Move(int64_t finger, Vector2 to);

  private:
    float Distance() const;

    std::map<int64_t, Vector2> fingers;
};

}  // namespace tollavex
