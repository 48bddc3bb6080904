#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/data/DataController.h"
#include "core/records/CustomizedTeam.h"
#include "core/records/VornCoach.h"

namespace tollavex {

// Which players a draft deals from.
enum class DraftGameMode : int32_t {
    CLASSIC = 0,
    EFIGS = 1,
    TOP_RATED = 2,
    MEN_ONLY = 3,
    WOMEN_ONLY = 4,
};

// Where a draft stands: the formation is being chosen, then the captain, then the players and
// the manager, then the team's name.
enum class DraftGameState : int32_t {
    SELECT_FORMATION = 0,
    SELECT_CAPTAIN = 1,
    SELECT_PLAYERS_AND_MANAGER = 2,
    TYPE_NAME = 3,
};

// Whether the draft game plays a new draft or shows a kept one.
enum class DraftGameOption : int32_t {
    CREATE = 0,
    VIEW = 1,
};

// What each mode is called, where its scores go and what it draws from. Used by the draft game
// and the Draft tab.
class DraftModes {
  public:
    DraftModes() = delete;

    static constexpr DraftGameMode ALL[] = {DraftGameMode::CLASSIC, DraftGameMode::EFIGS,
                                            DraftGameMode::TOP_RATED, DraftGameMode::MEN_ONLY,
                                            DraftGameMode::WOMEN_ONLY};

    // "Classic", "Top Rated".
    static std::string Name(DraftGameMode mode);
    // A line on the Draft tab on what the mode deals from.
    static std::string Description(DraftGameMode mode);
    // The mode's local leaderboard id ("draft_classic").
    static std::string LeaderboardId(DraftGameMode mode);

    // "<Mode> Draft <n>": the name a finished draft is offered, n one past the highest number
    // among the saved teams so named (the fan's kept drafts of the mode), so no two repeat.
    static std::string DefaultTeamName(DraftGameMode mode,
                                       const std::optional<std::vector<CustomizedTeam>>& teams);

    // The data controller's player pool of the mode.
    static const VornPlayerList& Pool(const DataController& data, DraftGameMode mode);
    // The coach table of the mode's players: men's or women's, both where the mode mixes them.
    static const std::vector<VornCoach>& Coaches(const DataController& data, DraftGameMode mode);
};

}  // namespace tollavex
