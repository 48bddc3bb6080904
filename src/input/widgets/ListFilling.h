#pragma once

#include <functional>

#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/widgets/RecyclingListView.h"
#include "platform/ui/widgets/RecyclingListViewDataSource.h"

namespace tollavex {

// Fills a list once it is on screen: a list on a screen behind another tab cannot measure
// itself yet. Makes `source` its data source, reloads it and calls `onFilled` (also when the
// list went away meanwhile). The home screens' lists start it on their own component, so it
// stops with them.
Routine FillListWhenShown(WeakRef<RecyclingListView> list, RecyclingListViewDataSource* source,
                          std::function<void()> onFilled);

}  // namespace tollavex
