#include "input/widgets/ListChooser.h"

#include "input/sceneutils/SceneObjectUtils.h"
#include "input/touch/TouchUtils.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {

void ListChooser::OpenList(ChosenIndexCallBack callBack) {
    onChosen = std::move(callBack);
    Show(true);
    if (RecyclingListView* list = scroller.Get()) {
        list->SetDataSource(this);
        list->ReloadData();
    }
}

void ListChooser::ReloadIfShown() {
    if (RecyclingListView* list = scroller.Get()) {
        list->SetDataSource(this);
        if (list->GetSceneObject().ActiveInHierarchy())
            list->ReloadData();
    }
}

void ListChooser::Close() {
    onChosen = nullptr;
    Show(false);
}

void ListChooser::Show(bool shown) {
    open = shown;
    SceneObjectUtils::SetActive(panelObject, shown);
    SceneObjectUtils::SetActive(cancelObject, shown);
    for (const WeakRef<SceneObject>& hidden : hiddenWhileOpen)
        SceneObjectUtils::SetActive(hidden, !shown);
    // What is behind the list must not react to the taps meant for the list.
    TouchUtils::SetInputEventsEnabled(GetSceneObject().GetScene(), !shown);
}

void ListChooser::Choose(int index) {
    if (!open || !scroller || index < 0 || index >= GetNumberOfCells(*scroller))
        return;
    ChosenIndexCallBack callBack = std::move(onChosen);
    Close();
    if (callBack)
        callBack(index);
}

}  // namespace tollavex
