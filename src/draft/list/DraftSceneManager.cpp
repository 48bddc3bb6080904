#include "draft/list/DraftSceneManager.h"

#include "core/data/DataController.h"
#include "core/singleton/Singleton.h"
#include "core/utils/ListUtils.h"
#include "draft/list/DraftItem.h"
#include "input/widgets/ListFilling.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/SceneObject.h"
#include "teams/formations/FormationCatalog.h"
#include "teams/list/TeamItem.h"
#include "teams/list/TeamRows.h"

namespace tollavex {

bool DraftSceneManager::showOnNextOpen = false;
int64_t DraftSceneManager::scrollToTeamOnNextOpen = 0;

void DraftSceneManager::Start() {
    StartRoutine(InitScrollView());
}

Routine DraftSceneManager::InitScrollView() {
    {
        Until initialized{[] { return DataController::FindLoaded() != nullptr; }};
        co_await initialized;
    }
    const auto& teams = Singleton::GetFirst<DataController>()->SavedData().customizedTeams;
    customizedTeamsPairs = ListUtils::PairUp(teams);
    scrollViewOjects.clear();
    for (DraftGameMode mode : DraftModes::ALL)
        scrollViewOjects.emplace_back(mode);
    for (const TeamPair& pair : customizedTeamsPairs)
        scrollViewOjects.emplace_back(pair);
    // A team just kept is far below the modes: the fan is shown it.
    int scrollTo = -1;
    for (size_t i = 0; i < scrollViewOjects.size(); ++i)
        if (const auto* pair = std::get_if<TeamPair>(&scrollViewOjects[i]))
            if ((pair->element1 && pair->element1->id == scrollToTeamOnNextOpen) ||
                (pair->element2 && pair->element2->id == scrollToTeamOnNextOpen))
                scrollTo = static_cast<int>(i);
    scrollToTeamOnNextOpen = 0;
    StartRoutine(FillListWhenShown(scroller, this, [this, scrollTo] {
        if (RecyclingListView* list = scroller.Get(); list && scrollTo >= 0)
            list->ScrollToIndex(scrollTo);
        listReady = true;
    }));
}

int DraftSceneManager::GetNumberOfCells(RecyclingListView&) {
    return static_cast<int>(scrollViewOjects.size());
}

float DraftSceneManager::GetCellSize(RecyclingListView&, int dataIndex) {
    return std::holds_alternative<TeamPair>(scrollViewOjects[static_cast<size_t>(dataIndex)])
               ? ROW_HEIGHT
               : ENTRY_HEIGHT;
}

const RecyclingListViewCellTemplate& DraftSceneManager::TemplateOf(DraftGameMode mode) const {
    switch (mode) {
        case DraftGameMode::EFIGS:
            return efigsDraftItemTemplate;
        case DraftGameMode::TOP_RATED:
            return topRatedDraftItemTemplate;
        case DraftGameMode::MEN_ONLY:
            return menDraftItemTemplate;
        case DraftGameMode::WOMEN_ONLY:
            return womenDraftItemTemplate;
        default:
            return classicDraftItemTemplate;
    }
}

SceneObject& DraftSceneManager::GetCell(RecyclingListView& listView, int dataIndex) {
    const Row& row = scrollViewOjects[static_cast<size_t>(dataIndex)];
    if (const auto* mode = std::get_if<DraftGameMode>(&row)) {
        SceneObject& cell = listView.GetCellFromTemplate(TemplateOf(*mode));
        if (auto* item = cell.GetComponent<DraftItem>())
            item->Bind(*mode);
        return cell;
    }
    SceneObject& cell = listView.GetCellFromTemplate(teamDraftItemTemplate);
    TeamRows::BindRow(cell, std::get<TeamPair>(row), formations.get());
    return cell;
}

void DraftSceneManager::BindTeamItem(TeamItem& item, const std::optional<CustomizedTeam>& team) {
    TeamRows::BindTeamItem(item, team, formations.get());
}

}  // namespace tollavex
