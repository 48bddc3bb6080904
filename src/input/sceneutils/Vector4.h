#pragma once

namespace tollavex {

// Four floats, as handed to material parameters that take colours as vectors.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    friend bool operator==(Vector4, Vector4) = default;
};

}  // namespace tollavex
