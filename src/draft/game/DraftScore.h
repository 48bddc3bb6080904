#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/records/CustomizedCard.h"
#include "core/records/VornCoach.h"
#include "teams/rating/TeamStrength.h"

namespace tollavex {

// A draft's result: the team's rating and chemistry by the team builder's rule, the manager's
// bonus on the chemistry, and the score the leaderboards keep (rating + chemistry, 0 to 199).
// The draft game shows it live and at the end.
struct DraftScore {
    static constexpr int MANAGER_BONUS = 10;
    static constexpr int MAX_CHEMISTRY = 100;
    // Players of the manager's nation that earn his bonus.
    static constexpr int MANAGER_NATION_PLAYERS = 3;

    TeamStrength strength;
    // The chemistry with the manager's bonus, capped at 100.
    int chemistry = 0;
    bool managerBonus = false;
    // Rating + chemistry; a team without a rating scores its chemistry.
    int score = 0;

    // "Score 166".
    std::string ScoreText() const;
    // "Rating 84 + Chemistry 82 (manager +10)": how the score is made.
    std::string SumText() const;

    // The result of the cards on the board (strength of the board) and the manager, if any.
    static DraftScore Measure(const TeamStrength& strength,
                              const std::vector<CustomizedCard>& players,
                              const std::optional<VornCoach>& manager);
    // How many of `players` share the manager's nation (the card's flag, any case).
    static int PlayersOfNation(const std::vector<CustomizedCard>& players,
                               const std::string& nationality);
};

}  // namespace tollavex
