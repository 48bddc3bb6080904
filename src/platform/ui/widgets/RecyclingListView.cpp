#include "platform/ui/widgets/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {

namespace {

RecyclingListViewCell& CellMarker(SceneObject& cell) {
    if (auto* marker = cell.GetComponent<RecyclingListViewCell>())
        return *marker;
    return cell.AddComponent<RecyclingListViewCell>();
}

}  // namespace

void RecyclingListView::Awake() {
    ResolveScrollRect();
}

void RecyclingListView::OnDestroy() {
    if (ScrollRect* subscribed = subscribedScrollRect.Get())
        subscribed->onValueChanged.RemoveListener(valueChangedId);
    subscribedScrollRect = nullptr;
}

ScrollRect* RecyclingListView::ResolveScrollRect() {
    if (!scrollRect)
        scrollRect = GetSceneObject().GetComponent<ScrollRect>();
    ScrollRect* current = scrollRect.Get();
    if (current != subscribedScrollRect.Get()) {
        if (ScrollRect* old = subscribedScrollRect.Get())
            old->onValueChanged.RemoveListener(valueChangedId);
        subscribedScrollRect = current;
        valueChangedId = 0;
        // Cells follow within the frame the content moves in.
        if (current)
            valueChangedId =
                current->onValueChanged.AddListener([this](Vector2) { RefreshVisibleCells(); });
    }
    return current;
}

RectTransform* RecyclingListView::GetContent() {
    ScrollRect* view = ResolveScrollRect();
    return view ? view->content.Get() : nullptr;
}

void RecyclingListView::SetDataSource(RecyclingListViewDataSource* source) {
    dataSource = source;
    auto* component = dynamic_cast<Component*>(source);
    dataSourceIsComponent = component != nullptr;
    dataSourceComponent = component ? WeakRef<Component>(component) : WeakRef<Component>();
}

RecyclingListViewDataSource* RecyclingListView::GetDataSource() const {
    if (dataSourceIsComponent && !dataSourceComponent)
        return nullptr;
    return dataSource;
}

float RecyclingListView::LeadingPadding() const {
    return IsVertical() ? padding.top : padding.left;
}
float RecyclingListView::TrailingPadding() const {
    return IsVertical() ? padding.bottom : padding.right;
}

float RecyclingListView::GetCellOffset(int dataIndex) const {
    if (dataIndex < 0 || dataIndex >= GetNumberOfCells())
        return 0;
    return cellStarts[static_cast<size_t>(dataIndex)];
}

float RecyclingListView::GetCellSize(int dataIndex) const {
    if (dataIndex < 0 || dataIndex >= GetNumberOfCells())
        return 0;
    return cellSizes[static_cast<size_t>(dataIndex)];
}

float RecyclingListView::GetContentLength() const {
    float end = cellStarts.empty() ? LeadingPadding() : cellStarts.back();
    return end + TrailingPadding();
}

SceneObject* RecyclingListView::GetActiveCell(int dataIndex) const {
    for (const ActiveCell& cell : activeCells)
        if (cell.dataIndex == dataIndex)
            return cell.object.Get();
    return nullptr;
}

std::vector<SceneObject*> RecyclingListView::GetActiveCells() const {
    std::vector<SceneObject*> cells;
    for (const ActiveCell& cell : activeCells)
        if (SceneObject* object = cell.object.Get())
            cells.push_back(object);
    return cells;
}

SceneObject* RecyclingListView::DequeueReusableCell(const std::string& reuseIdentifier) {
    std::erase_if(waitingCells, [](const WeakRef<SceneObject>& cell) {
        return !cell || cell->IsDestroyRequested();
    });
    for (auto it = waitingCells.rbegin(); it != waitingCells.rend(); ++it) {
        SceneObject* cell = it->Get();
        if (CellMarker(*cell).GetReuseIdentifier() != reuseIdentifier)
            continue;
        waitingCells.erase(std::next(it).base());
        cell->SetActive(true);
        return cell;
    }
    return nullptr;
}

SceneObject& RecyclingListView::GetCellFromTemplate(
    const RecyclingListViewCellTemplate& cellTemplate) {
    if (SceneObject* reused = DequeueReusableCell(cellTemplate.reuseIdentifier))
        return *reused;

    RectTransform* content = GetContent();
    Transform& parent = content ? content->GetTransform() : GetTransform();
    Scene& scene = parent.GetSceneObject().GetScene();
    SceneObject* cell = nullptr;
    if (cellTemplate.factory) {
        cell = &GetEngine().Instantiate(cellTemplate.factory, scene, &parent);
    } else {
        Log::Error("List cell template without a factory: " + cellTemplate.reuseIdentifier);
        cell = &CreateUiObject(scene, cellTemplate.reuseIdentifier, &parent).GetSceneObject();
    }
    if (cell->GetTransform().GetParent() != &parent)
        cell->GetTransform().SetParent(&parent, false);
    if (!cell->GetComponent<RectTransform>())
        cell->AddComponent<RectTransform>();
    CellMarker(*cell).reuseIdentifier = cellTemplate.reuseIdentifier;
    ++createdCellCount;
    return *cell;
}

void RecyclingListView::Recycle(SceneObject& cell) {
    CellMarker(cell).dataIndex = -1;
    cell.SetActive(false);
    waitingCells.emplace_back(cell);
}

void RecyclingListView::RecycleAll() {
    std::vector<ActiveCell> cells;
    cells.swap(activeCells);
    for (ActiveCell& cell : cells)
        if (SceneObject* object = cell.object.Get())
            Recycle(*object);
}

bool RecyclingListView::MeasureScroll(float& scrolled, float& viewLength) {
    ScrollRect* view = ResolveScrollRect();
    RectTransform* content = view ? view->content.Get() : nullptr;
    RectTransform* viewRect = view ? view->GetViewRect() : nullptr;
    if (!content || !viewRect)
        return false;
    // Corners first: they bring both boxes' transforms up to date.
    auto corners = content->GetWorldCorners();
    Rect viewBox = viewRect->GetRect();
    const Transform& viewTransform = viewRect->GetTransform();
    if (IsVertical()) {
        scrolled = viewTransform.InverseTransformPoint(corners[1]).y - viewBox.YMax();
        viewLength = viewBox.height;
    } else {
        scrolled = viewBox.XMin() - viewTransform.InverseTransformPoint(corners[0]).x;
        viewLength = viewBox.width;
    }
    return std::isfinite(scrolled) && std::isfinite(viewLength);
}

void RecyclingListView::ApplyContentLength() {
    if (RectTransform* content = GetContent())
        content->SetSizeWithCurrentAnchors(IsVertical() ? RectAxis::Vertical : RectAxis::Horizontal,
                                           GetContentLength());
}

void RecyclingListView::PlaceCell(RectTransform& cell, int dataIndex) {
    float start = cellStarts[static_cast<size_t>(dataIndex)];
    float size = cellSizes[static_cast<size_t>(dataIndex)];
    Vector2 pivot = cell.GetPivot();
    if (IsVertical()) {
        float across = padding.left + padding.right;
        cell.SetAnchors({0, 1}, {1, 1});
        cell.SetSizeDelta({-across, size});
        cell.SetAnchoredPosition({padding.left - pivot.x * across, -start - (1 - pivot.y) * size});
    } else {
        float across = padding.top + padding.bottom;
        cell.SetAnchors({0, 0}, {0, 1});
        cell.SetSizeDelta({size, -across});
        cell.SetAnchoredPosition({start + pivot.x * size, padding.bottom - pivot.y * across});
    }
}

void RecyclingListView::RefreshVisibleCells() {
    if (refreshing)
        return;
    std::erase_if(activeCells, [](const ActiveCell& cell) {
        return !cell.object || cell.object->IsDestroyRequested();
    });
    float scrolled = 0, viewLength = 0;
    if (!MeasureScroll(scrolled, viewLength))
        return;
    refreshing = true;
    // Also when a data source throws, the next refresh may run.
    struct EndRefresh {
        bool& flag;
        ~EndRefresh() { flag = false; }
    } endRefresh{refreshing};

    int count = GetNumberOfCells();
    float windowStart = scrolled - lookAhead, windowEnd = scrolled + viewLength + lookAhead;
    // First cell ending after the window starts, first cell starting at or after it ends.
    int first = 0, last = count;
    {
        int lo = 0, hi = count;
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            if (cellStarts[static_cast<size_t>(mid)] + cellSizes[static_cast<size_t>(mid)] >
                windowStart)
                hi = mid;
            else
                lo = mid + 1;
        }
        first = lo;
        auto end = std::lower_bound(cellStarts.begin(), cellStarts.begin() + count, windowEnd);
        last = static_cast<int>(end - cellStarts.begin());
    }

    std::vector<ActiveCell> kept;
    for (ActiveCell& cell : activeCells) {
        if (cell.dataIndex >= first && cell.dataIndex < last)
            kept.push_back(cell);
        else
            Recycle(*cell.object);
    }
    activeCells.swap(kept);

    RecyclingListViewDataSource* source = GetDataSource();
    for (int index = first; index < last && source; ++index) {
        if (GetActiveCell(index))
            continue;
        SceneObject& cell = source->GetCell(*this, index);
        RecyclingListViewCell& marker = CellMarker(cell);
        if (marker.dataIndex >= 0 && marker.dataIndex != index &&
            GetActiveCell(marker.dataIndex) == &cell) {
            if (!reportedBadCell)
                Log::Error(
                    "List data source gave a cell that is already in view for another index");
            reportedBadCell = true;
            continue;
        }
        std::erase_if(waitingCells, [&cell](const WeakRef<SceneObject>& waiting) {
            return waiting.Get() == &cell;
        });
        RectTransform* content = GetContent();
        if (content && cell.GetTransform().GetParent() != &content->GetTransform())
            cell.GetTransform().SetParent(&content->GetTransform(), false);
        if (!cell.ActiveSelf())
            cell.SetActive(true);
        RectTransform* box = cell.GetComponent<RectTransform>();
        if (!box)
            box = &cell.AddComponent<RectTransform>();
        marker.dataIndex = index;
        PlaceCell(*box, index);
        activeCells.push_back({index, WeakRef<SceneObject>(cell)});
        onCellShown.Invoke(*this, cell, index);
    }
    std::sort(activeCells.begin(), activeCells.end(),
              [](const ActiveCell& a, const ActiveCell& b) { return a.dataIndex < b.dataIndex; });
}

void RecyclingListView::ReloadData() {
    if (refreshing) {
        Log::Warning("List reload asked for while the list asks for cells; ignored");
        return;
    }
    RecycleAll();
    RecyclingListViewDataSource* source = GetDataSource();
    int count = source ? source->GetNumberOfCells(*this) : 0;
    if (count < 0) {
        Log::Warning("List data source gave a negative number of cells: " + std::to_string(count));
        count = 0;
    }
    cellSizes.assign(static_cast<size_t>(count), 0.0f);
    cellStarts.assign(static_cast<size_t>(count) + 1, 0.0f);
    bool reportedSize = false;
    float position = LeadingPadding();
    for (int i = 0; i < count; ++i) {
        float size = source->GetCellSize(*this, i);
        if (!(std::isfinite(size) && size >= 0)) {
            if (!reportedSize)
                Log::Warning("List cell size is not a length, taken as 0, at index " +
                             std::to_string(i));
            reportedSize = true;
            size = 0;
        }
        cellSizes[static_cast<size_t>(i)] = size;
        cellStarts[static_cast<size_t>(i)] = position;
        position += size + (i + 1 < count ? spacing : 0);
    }
    cellStarts.back() = position;
    ApplyContentLength();

    // A list that got shorter keeps its end in view instead of springing back to it.
    float scrolled = 0, viewLength = 0;
    if (MeasureScroll(scrolled, viewLength)) {
        float maxScroll = std::max(0.0f, GetContentLength() - viewLength);
        if (scrolled > maxScroll)
            ScrollTo(maxScroll);
    }
    RefreshVisibleCells();
}

void RecyclingListView::ScrollTo(float target) {
    ScrollRect* view = ResolveScrollRect();
    RectTransform* content = view ? view->content.Get() : nullptr;
    float scrolled = 0, viewLength = 0;
    if (!content || !MeasureScroll(scrolled, viewLength))
        return;
    float shift = target - scrolled;
    Vector2 position = content->GetAnchoredPosition();
    if (IsVertical())
        position.y += shift;
    else
        position.x -= shift;
    content->SetAnchoredPosition(position);
    view->StopMovement();
}

void RecyclingListView::ScrollToTop() {
    ScrollTo(0);
    RefreshVisibleCells();
}

void RecyclingListView::ScrollToIndex(int dataIndex) {
    float scrolled = 0, viewLength = 0;
    if (!MeasureScroll(scrolled, viewLength))
        return;
    float maxScroll = std::max(0.0f, GetContentLength() - viewLength);
    float target = dataIndex <= 0 || GetNumberOfCells() == 0
                       ? 0
                       : GetCellOffset(std::min(dataIndex, GetNumberOfCells() - 1));
    ScrollTo(std::clamp(target, 0.0f, maxScroll));
    RefreshVisibleCells();
}

void RecyclingListView::LateUpdate() {
    RefreshVisibleCells();
}

RecyclingListView& CreateRecyclingListView(Scene& scene, std::string name, Transform* parent,
                                           RecyclingListView::Direction direction) {
    bool vertical = direction == RecyclingListView::Direction::Vertical;
    ScrollRect& view = CreateScrollView(scene, std::move(name), parent);
    view.horizontal = !vertical;
    view.vertical = vertical;
    if (!vertical) {
        view.content->SetAnchors({0, 0}, {0, 1});
        view.content->SetPivot({0, 1});
        view.content->SetSizeDelta({0, 0});
        view.content->SetAnchoredPosition({0, 0});
    }
    RecyclingListView& list = view.GetSceneObject().AddComponent<RecyclingListView>();
    list.direction = direction;
    list.scrollRect = view;
    return list;
}

}  // namespace tollavex
