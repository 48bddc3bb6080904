#pragma once

namespace tollavex {

struct VornCoach {
    bool isMale = false;

    bool operator==(const VornCoach&) const = default;
};

}  // namespace tollavex
