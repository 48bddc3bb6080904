#include "input/widgets/ListFilling.h"

#include "platform/engine/FrameScheduler.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {

Routine FillListWhenShown(WeakRef<RecyclingListView> list, RecyclingListViewDataSource* source,
                          std::function<void()> onFilled) {
    Until shown{[list] { return !list || list->GetSceneObject().ActiveInHierarchy(); }};
    co_await shown;
    if (RecyclingListView* view = list.Get()) {
        view->SetDataSource(source);
        view->ReloadData();
    }
    if (onFilled)
        onFilled();
}

}  // namespace tollavex
