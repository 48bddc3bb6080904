#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/events/UiEvent.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/widgets/RecyclingListViewCell.h"
#include "platform/ui/widgets/RecyclingListViewDataSource.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace tollavex {

class Scene;
class SceneObject;

// A long list in a scroll view that only ever holds the cells in view. It asks its data
// source for the number of cells and each one's length, stacks them in the scroll view's
// content (the content's length is the sum), and asks for a cell whenever one comes into view
// (within lookAhead); cells that leave it are switched off and handed out again for the next
// index that needs one. Cells fill the content across the axis, between the paddings.
class RecyclingListView : public Component {
  public:
    enum class Direction { Vertical, Horizontal };

    // The scroll view on this object when unset.
    WeakRef<ScrollRect> scrollRect;
    // Vertical lists run from the top down, horizontal ones from the left.
    Direction direction = Direction::Vertical;
    RectOffset padding;
    float spacing = 0;
    // Canvas units beyond both ends of the viewport that still get cells, so that a cell is
    // ready before it shows.
    float lookAhead = 100;

    // Not owned. A data source that is a component is let go when it is destroyed; any other
    // must outlive the list or be replaced first. Takes effect at the next ReloadData.
    void SetDataSource(RecyclingListViewDataSource* source);
    RecyclingListViewDataSource* GetDataSource() const;

    // Asks the data source again for everything and rebinds the cells in view; the list stays
    // where it was, as far as its new length allows.
    void ReloadData();
    void ScrollToTop();
    // The cell's leading edge at the viewport's leading edge, as far as the content allows.
    // The glide stops.
    void ScrollToIndex(int dataIndex);

    int GetNumberOfCells() const { return static_cast<int>(cellSizes.size()); }
    // Where the cell starts along the axis, from the content's leading edge, and its length;
    // 0 for an index the list does not have.
    float GetCellOffset(int dataIndex) const;
    float GetCellSize(int dataIndex) const;
    float GetContentLength() const;
    // The cell showing `dataIndex` now; none when it is out of view.
    SceneObject* GetActiveCell(int dataIndex) const;
    // The cells in view, by index.
    std::vector<SceneObject*> GetActiveCells() const;
    // Cells made from templates so far (reused ones count once).
    int GetCreatedCellCount() const { return createdCellCount; }

    // For the data source: a waiting cell made from `cellTemplate`, switched on, or a new one
    // made in the content.
    SceneObject& GetCellFromTemplate(const RecyclingListViewCellTemplate& cellTemplate);
    // A waiting cell with this identifier, switched on; none when there is none.
    SceneObject* DequeueReusableCell(const std::string& reuseIdentifier);

    // After a cell was bound to an index that came into view.
    UiEvent<RecyclingListView&, SceneObject&, int> onCellShown;

    // Brings the cells in line with where the content is now (the list does it every frame).
    void RefreshVisibleCells();

  protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    struct ActiveCell {
        int dataIndex;
        WeakRef<SceneObject> object;
    };

    ScrollRect* ResolveScrollRect();
    RectTransform* GetContent();
    bool IsVertical() const { return direction == Direction::Vertical; }
    float LeadingPadding() const;
    float TrailingPadding() const;
    // How far the content has moved past the viewport's leading edge, and the viewport's length.
    bool MeasureScroll(float& scrolled, float& viewLength);
    void ApplyContentLength();
    void PlaceCell(RectTransform& cell, int dataIndex);
    void Recycle(SceneObject& cell);
    void RecycleAll();
    void ScrollTo(float scrolled);

    RecyclingListViewDataSource* dataSource = nullptr;
    WeakRef<Component> dataSourceComponent;
    bool dataSourceIsComponent = false;

    std::vector<float> cellSizes;
    // cellStarts[i]: where cell i starts; one more entry, the end of the last cell.
    std::vector<float> cellStarts;
    std::vector<ActiveCell> activeCells;
    std::vector<WeakRef<SceneObject>> waitingCells;
    int createdCellCount = 0;

    WeakRef<ScrollRect> subscribedScrollRect;
    UiEvent<Vector2>::ListenerId valueChangedId = 0;
    bool refreshing = false;
    bool reportedBadCell = false;
    float lastScrolled = -1, lastViewLength = -1;
};

// A recycling list on new scroll view objects (see CreateScrollViewParts) under `parent`,
// scrolling along `direction` only. Size and place its own box.
RecyclingListView& CreateRecyclingListView(
    Scene& scene, std::string name, Transform* parent = nullptr,
    RecyclingListView::Direction direction = RecyclingListView::Direction::Vertical);

}  // namespace tollavex
