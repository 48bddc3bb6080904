#include "teams/list/TeamsSceneManager.h"

#include "core/data/DataController.h"
#include "core/singleton/SceneName.h"
#include "core/singleton/Singleton.h"
#include "core/utils/ListUtils.h"
#include "input/widgets/ListFilling.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/widgets/Button.h"
#include "teams/editor/AddEditTeamSceneManager.h"
#include "teams/formations/FormationCatalog.h"
#include "teams/list/TeamItem.h"
#include "teams/rating/TeamStrength.h"

namespace tollavex {

bool TeamsSceneManager::showOnNextOpen = false;

void TeamsSceneManager::Start() {
    StartRoutine(WaitForDataController());
}

Routine TeamsSceneManager::WaitForDataController() {
    Until exists{[] { return Singleton::GetFirst<DataController>() != nullptr; }};
    co_await exists;
    StartRoutine(InitScrollView());
}

Routine TeamsSceneManager::InitScrollView() {
    {
        Until initialized{[] {
            auto* controller = Singleton::GetFirst<DataController>();
            return controller && controller->IsInitialized();
        }};
        co_await initialized;
    }
    const auto& teams = Singleton::GetFirst<DataController>()->SavedData().customizedTeams;
    customizedTeamsPairs = ListUtils::PairUp(teams);
    scrollViewOjects.clear();
    for (TeamPair& pair : customizedTeamsPairs)
        scrollViewOjects.push_back(&pair);
    if (SceneObject* empty = noDataContainer.Get())
        empty->SetActive(!teams || teams->empty());
    StartRoutine(FillListWhenShown(scroller, this, [this] { listReady = true; }));
}

int TeamsSceneManager::GetNumberOfCells(RecyclingListView&) {
    return static_cast<int>(scrollViewOjects.size());
}

float TeamsSceneManager::GetCellSize(RecyclingListView&, int) {
    return ROW_HEIGHT;
}

SceneObject& TeamsSceneManager::GetCell(RecyclingListView& listView, int dataIndex) {
    SceneObject& row = listView.GetCellFromTemplate(teamRowItemTemplate);
    const TeamPair& pair = *scrollViewOjects[static_cast<size_t>(dataIndex)];
    const auto& children = row.GetTransform().GetChildren();
    if (children.size() >= 2) {
        if (auto* left = children[0]->GetSceneObject().GetComponent<TeamItem>())
            BindTeamItem(*left, pair.element1);
        if (auto* right = children[1]->GetSceneObject().GetComponent<TeamItem>())
            BindTeamItem(*right, pair.element2);
    }
    return row;
}

void TeamsSceneManager::BindTeamItem(TeamItem& item, const std::optional<CustomizedTeam>& team) {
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
    button->AddOnClickListener([this, id] { OpenTeam(id); });
}

void TeamsSceneManager::OpenTeam(int64_t teamId) {
    AddEditTeamSceneManager::tempCustomizedTeamId = teamId;
    GetEngine().Scenes().LoadScene(SceneName::ADD_EDIT_TEAM);
}

void TeamsSceneManager::OnAddButtonClicked() {
    OpenTeam(0);
}

void TeamsSceneManager::OnBackButtonClicked() {
    GetEngine().Scenes().LoadScene(SceneName::MAIN);
}

}  // namespace tollavex
