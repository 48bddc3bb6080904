#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/records/CustomizedTeam.h"

namespace tollavex {

class InputField;
class TacticsManager;

// Moves a saved team between its record and a tactic board, finds teams by id and owns the
// file of the team's picture. Used by the team editor, the teams list and the tools.
class CustomizedTeamUtils {
  public:
    CustomizedTeamUtils() = delete;

    static constexpr const char* CUSTOMIZED_TEAMS_FOLDER = "CustomizedTeams";

    // The first saved team with this id; none while the saved record is not loaded.
    static std::optional<CustomizedTeam> GetCustomizedTeam(int64_t customizedTeamId);
    // The same team in place, for saving over it; none likewise.
    static CustomizedTeam* FindCustomizedTeam(int64_t customizedTeamId);
    static std::string GetCustomizedTeamPNGPath(int64_t customizedTeamId);

    // Record → board: the name into the field, card i onto holder i. A card no longer in the
    // collection leaves its holder empty. Does nothing without a team.
    static void Bind(const CustomizedTeam* customizedTeam, TacticsManager& tacticsManager,
                     InputField* teamNameText);
    // Board → record: the name as typed, the formation shown, the id of the card on each
    // holder (0 for an empty one) and the pitch.
    static void SaveToCustomizedTeam(CustomizedTeam& customizedTeam,
                                     const TacticsManager& tacticsManager,
                                     const InputField* teamNameText, int32_t fieldIndex);
};

}  // namespace tollavex
