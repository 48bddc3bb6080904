#include "teams/editor/CardChooser.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/widgets/Button.h"
#include "teams/editor/AddEditTeamCardItem.h"

namespace tollavex {

void CardChooser::SetCards(std::vector<CustomizedCard> list, int64_t team) {
    cards = std::move(list);
    draftTeamId = team;
    ReloadIfShown();
}

void CardChooser::Open(ChosenCallBack callBack) {
    OpenList([this, callBack = std::move(callBack)](int index) {
        // The list may change in the callback: the chosen card is copied first.
        const CustomizedCard chosen = cards[static_cast<size_t>(index)];
        if (callBack)
            callBack(chosen);
    });
}

int CardChooser::GetNumberOfCells(RecyclingListView&) {
    return static_cast<int>(cards.size());
}

float CardChooser::GetCellSize(RecyclingListView&, int) {
    return CELL_HEIGHT;
}

SceneObject& CardChooser::GetCell(RecyclingListView& listView, int index) {
    SceneObject& cell = listView.GetCellFromTemplate(cardItemTemplate);
    // Named after the entry it shows, so scripts can tap "CardCell0" whichever cell was reused.
    cell.name = "CardCell" + std::to_string(index);
    if (auto* item = cell.GetComponent<AddEditTeamCardItem>()) {
        item->Bind(cards[static_cast<size_t>(index)], draftTeamId);
        if (Button* button = item->button.Get()) {
            button->RemoveAllOnClickListeners();
            button->AddOnClickListener([this, index] { Choose(index); });
        }
    }
    return cell;
}

void CardChooser::RefreshPictures(const std::function<bool(int64_t cardId)>& arrived) {
    RecyclingListView* list = scroller.Get();
    if (!IsOpen() || !list)
        return;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (!arrived(cards[i].id))
            continue;
        if (SceneObject* cell = list->GetActiveCell(static_cast<int>(i)))
            if (auto* item = cell->GetComponent<AddEditTeamCardItem>())
                item->Bind(cards[i], draftTeamId);
    }
}

}  // namespace tollavex
