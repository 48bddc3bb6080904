#pragma once

#include <optional>
#include <string>

namespace tollavex {

struct VornTeam {
    std::optional<std::string> id;
    bool isMale = false;

    bool operator==(const VornTeam&) const = default;
};

}  // namespace tollavex
