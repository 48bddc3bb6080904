#include "input/widgets/AdjustGridLayoutCellSize.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"

namespace tollavex {

void AdjustGridLayoutCellSize::Awake() {
    if (!transform)
        transform = GetSceneObject().GetComponent<RectTransform>();
    if (!grid)
        grid = GetSceneObject().GetComponent<GridLayoutGroup>();
}

void AdjustGridLayoutCellSize::Start() {
    UpdateCellSize();
}

void AdjustGridLayoutCellSize::LateUpdate() {
    RectTransform* box = transform.Get();
    if (!box)
        return;
    const Rect rect = box->GetRect();
    if (rect.width != lastSize.x || rect.height != lastSize.y)
        UpdateCellSize();
}

void AdjustGridLayoutCellSize::UpdateCellSize() {
    GridLayoutGroup* layout = grid.Get();
    RectTransform* box = transform.Get();
    if (!layout || !box)
        return;
    const Rect rect = box->GetRect();
    lastSize = {rect.width, rect.height};
    // A count below one would divide by nothing.
    const float n = static_cast<float>(std::max(layout->constraintCount, 1));
    Vector2 cell = layout->cellSize;
    if (expand == Axis::X) {
        cell.x = (rect.width - layout->padding.left - layout->padding.right -
                  layout->spacing.x * (n - 1)) /
                 n;
        if (ratioMode == RatioMode::Fixed)
            cell.y = cell.x * cellRatio;
    } else {
        cell.y = (rect.height - layout->padding.top - layout->padding.bottom -
                  layout->spacing.y * (n - 1)) /
                 n;
        if (ratioMode == RatioMode::Fixed)
            cell.x = cell.y * cellRatio;
    }
    layout->cellSize = cell;
}

}  // namespace tollavex
