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
#include "teams/list/TeamRows.h"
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
        Until initialized{[] { return DataController::FindLoaded() != nullptr; }};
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
    TeamRows::BindRow(row, *scrollViewOjects[static_cast<size_t>(dataIndex)], formations.get());
    return row;
}

void TeamsSceneManager::BindTeamItem(TeamItem& item, const std::optional<CustomizedTeam>& team) {
    TeamRows::BindTeamItem(item, team, formations.get());
}

void TeamsSceneManager::OnAddButtonClicked() {
    TeamRows::OpenTeam(GetEngine(), 0);
}

void TeamsSceneManager::OnBackButtonClicked() {
    GetEngine().Scenes().LoadScene(SceneName::MAIN);
}

}  // namespace tollavex
