#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "core/records/VornVersion.h"

namespace tollavex {

// One row of a player table, every column kept as the text found there. Tens of thousands
// are loaded at start-up, so the texts are views into the table's text, which `table` keeps
// alive (a record made in code points into texts its maker keeps, such as literals).
struct VornPlayer {
    std::string_view id;
    std::string_view name;
    std::string_view position;
    std::string_view overall;
    std::string_view teamId;
    std::string_view leagueId;
    std::string_view nationalTeamId;
    std::string_view nationality;
    std::string_view pace;
    std::string_view shooting;
    std::string_view passing;
    std::string_view dribbling;
    std::string_view defending;
    std::string_view physic;
    std::string_view gk_diving;
    std::string_view gk_handling;
    std::string_view gk_kicking;
    std::string_view gk_positioning;
    std::string_view gk_reflexes;
    std::string_view gk_speed;
    VornVersion vornVersion = VornVersion::VORN_22;
    bool isMale = false;
    std::shared_ptr<const std::string> table;

    // The same texts and facts, wherever they are kept.
    bool operator==(const VornPlayer& other) const;

  private:
    auto Facts() const {
        return std::tie(id, name, position, overall, teamId, leagueId, nationalTeamId, nationality,
                        pace, shooting, passing, dribbling, defending, physic, gk_diving,
                        gk_handling, gk_kicking, gk_positioning, gk_reflexes, gk_speed, vornVersion,
                        isMale);
    }
};

inline bool VornPlayer::operator==(const VornPlayer& other) const {
    return Facts() == other.Facts();
}

}  // namespace tollavex
