#pragma once

namespace tollavex {

class RecyclingListView;
class SceneObject;

// What a recycling list view asks of whoever fills it. Indexes run from 0 to the number of
// cells less one.
class RecyclingListViewDataSource {
  public:
    virtual ~RecyclingListViewDataSource() = default;

    virtual int GetNumberOfCells(RecyclingListView& listView) = 0;
    // The cell's length along the list's axis, in canvas units.
    virtual float GetCellSize(RecyclingListView& listView, int dataIndex) = 0;
    // The cell object showing `dataIndex`, bound to it: as a rule one from
    // listView.GetCellFromTemplate, which reuses a cell that scrolled out of view. A reused
    // cell still shows what it was last bound to.
    virtual SceneObject& GetCell(RecyclingListView& listView, int dataIndex) = 0;
};

}  // namespace tollavex
