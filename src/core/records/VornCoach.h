#pragma once

#include <string>

namespace tollavex {

// One row of a coach table: the coach's name and nation as found there (empty when the row has
// no such column). The draft game offers coaches as its managers.
struct VornCoach {
    std::string name;
    std::string nationality;
    bool isMale = false;

    bool operator==(const VornCoach&) const = default;
};

}  // namespace tollavex
