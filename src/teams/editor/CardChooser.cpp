#include "teams/editor/CardChooser.h"

#include "input/sceneutils/SceneObjectUtils.h"
#include "input/touch/TouchUtils.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/widgets/Button.h"
#include "teams/editor/AddEditTeamCardItem.h"

namespace tollavex {

void CardChooser::SetCards(std::vector<CustomizedCard> list, int64_t team) {
    cards = std::move(list);
    draftTeamId = team;
    if (RecyclingListView* list = cardScroller.Get()) {
        list->SetDataSource(this);
        // A list that is not on screen cannot measure itself; Open fills it.
        if (list->GetSceneObject().ActiveInHierarchy())
            list->ReloadData();
    }
}

void CardChooser::Open(ChosenCallBack callBack) {
    onChosen = std::move(callBack);
    Show(true);
    if (RecyclingListView* list = cardScroller.Get()) {
        list->SetDataSource(this);
        list->ReloadData();
    }
}

void CardChooser::Close() {
    onChosen = nullptr;
    Show(false);
}

void CardChooser::Show(bool shown) {
    open = shown;
    SceneObjectUtils::SetActive(cardsScrollViewObject, shown);
    SceneObjectUtils::SetActive(cancelChangePlayerObject, shown);
    for (const WeakRef<SceneObject>& hidden : hiddenWhileOpen)
        SceneObjectUtils::SetActive(hidden, !shown);
    // The board behind the list must not react to the taps meant for the list.
    TouchUtils::SetInputEventsEnabled(GetSceneObject().GetScene(), !shown);
}

void CardChooser::Choose(int index) {
    if (!open || index < 0 || index >= static_cast<int>(cards.size()))
        return;
    const CustomizedCard chosen = cards[static_cast<size_t>(index)];
    ChosenCallBack callBack = std::move(onChosen);
    Close();
    if (callBack)
        callBack(chosen);
}

int CardChooser::GetNumberOfCells(RecyclingListView&) {
    return static_cast<int>(cards.size());
}

float CardChooser::GetCellSize(RecyclingListView&, int) {
    return CELL_HEIGHT;
}

SceneObject& CardChooser::GetCell(RecyclingListView& listView, int index) {
    SceneObject& cell = listView.GetCellFromTemplate(cardItemTemplate);
    if (auto* item = cell.GetComponent<AddEditTeamCardItem>()) {
        item->Bind(cards[static_cast<size_t>(index)], draftTeamId);
        if (Button* button = item->button.Get()) {
            button->RemoveAllOnClickListeners();
            button->AddOnClickListener([this, index] { Choose(index); });
        }
    }
    return cell;
}

}  // namespace tollavex
