#include "draft/game/ManagerChooser.h"

#include "draft/game/CoachItem.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/widgets/Button.h"

namespace tollavex {

void ManagerChooser::SetCoaches(std::vector<VornCoach> list) {
    coaches = std::move(list);
    ReloadIfShown();
}

void ManagerChooser::Open(ChosenCallBack callBack) {
    OpenList([this, callBack = std::move(callBack)](int index) {
        const VornCoach chosen = coaches[static_cast<size_t>(index)];
        if (callBack)
            callBack(chosen);
    });
}

int ManagerChooser::GetNumberOfCells(RecyclingListView&) {
    return static_cast<int>(coaches.size());
}

float ManagerChooser::GetCellSize(RecyclingListView&, int) {
    return CELL_HEIGHT;
}

SceneObject& ManagerChooser::GetCell(RecyclingListView& listView, int index) {
    SceneObject& cell = listView.GetCellFromTemplate(coachItemTemplate);
    cell.name = "CoachCell" + std::to_string(index);
    if (auto* item = cell.GetComponent<CoachItem>()) {
        const VornCoach& coach = coaches[static_cast<size_t>(index)];
        item->Bind(coach, flagOf ? flagOf(coach.nationality) : nullptr,
                   detailOf ? detailOf(coach) : coach.nationality);
        if (Button* button = item->button.Get()) {
            button->RemoveAllOnClickListeners();
            button->AddOnClickListener([this, index] { Choose(index); });
        }
    }
    return cell;
}

}  // namespace tollavex
