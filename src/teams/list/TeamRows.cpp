#include "teams/list/TeamRows.h"

#include "core/singleton/SceneName.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/widgets/Button.h"
#include "teams/editor/AddEditTeamSceneManager.h"
#include "teams/formations/FormationCatalog.h"
#include "teams/list/TeamItem.h"
#include "teams/rating/TeamStrength.h"

namespace tollavex {

void TeamRows::BindRow(SceneObject& row, const TeamPair& pair, const FormationCatalog* formations) {
    const auto& children = row.GetTransform().GetChildren();
    if (children.size() < 2)
        return;
    if (auto* left = children[0]->GetSceneObject().GetComponent<TeamItem>())
        BindTeamItem(*left, pair.element1, formations);
    if (auto* right = children[1]->GetSceneObject().GetComponent<TeamItem>())
        BindTeamItem(*right, pair.element2, formations);
}

void TeamRows::BindTeamItem(TeamItem& item, const std::optional<CustomizedTeam>& team,
                            const FormationCatalog* formations) {
    item.Bind(team ? &*team : nullptr);
    if (team && formations)
        item.ShowStrength(TeamStrengthUtils::Measure(*team, *formations));
    Button* button = item.button.Get();
    if (!button)
        return;
    button->RemoveAllOnClickListeners();
    if (!team)
        return;
    const int64_t id = team->id;
    button->AddOnClickListener([&item, id] { OpenTeam(item.GetEngine(), id); });
}

void TeamRows::OpenTeam(Engine& engine, int64_t teamId) {
    AddEditTeamSceneManager::tempCustomizedTeamId = teamId;
    engine.Scenes().LoadScene(SceneName::ADD_EDIT_TEAM);
}

}  // namespace tollavex
