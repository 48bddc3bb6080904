#pragma once

#include <string>

#include "core/records/VornVersion.h"

namespace tollavex {

// One row of a player table, every column kept as the text found there.
struct VornPlayer {
    std::string id;
    std::string name;
    std::string position;
    std::string overall;
    std::string teamId;
    std::string leagueId;
    std::string nationalTeamId;
    std::string nationality;
    std::string pace;
    std::string shooting;
    std::string passing;
    std::string dribbling;
    std::string defending;
    std::string physic;
    std::string gk_diving;
    std::string gk_handling;
    std::string gk_kicking;
    std::string gk_positioning;
    std::string gk_reflexes;
    std::string gk_speed;
    VornVersion vornVersion = VornVersion::VORN_22;
    bool isMale = false;

    bool operator==(const VornPlayer&) const = default;
};

}  // namespace tollavex
