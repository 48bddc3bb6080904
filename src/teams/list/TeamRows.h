#pragma once

#include <optional>

#include "core/records/CustomizedTeam.h"
#include "core/utils/Pair.h"

namespace tollavex {

class Engine;
class SceneObject;
class TeamItem;
struct FormationCatalog;

// Rows of two saved teams, as the teams screen and the Draft tab list them: each team its
// picture, name and strength, a tap opening it in the team editor.
class TeamRows {
  public:
    TeamRows() = delete;

    using TeamPair = Pair<std::optional<CustomizedTeam>, std::optional<CustomizedTeam>>;

    // Binds the row's first two children's TeamItems to the pair.
    static void BindRow(SceneObject& row, const TeamPair& pair, const FormationCatalog* formations);
    // None leaves the place empty and inert. Without formations no strength is shown.
    static void BindTeamItem(TeamItem& item, const std::optional<CustomizedTeam>& team,
                             const FormationCatalog* formations);
    // Loads the team editor on the team (0: a new one).
    static void OpenTeam(Engine& engine, int64_t teamId);
};

}  // namespace tollavex
