#include "platform/ui/layout/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"

namespace tollavex {

namespace {

int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 0;
}

// How many cells of `cell` with `gap` between them fit into `space`; at least one.
int FittingCount(float space, float cell, float gap) {
    float step = cell + gap;
    if (!(step > 0))
        return 1;
    // A hair of slack so that an exact fit is not lost to rounding.
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / step)));
}

}  // namespace

std::pair<int, int> GridLayoutGroup::GetCellCounts(int childCount, const Rect& rect) const {
    int fixed = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return {fixed, std::max(1, CeilDiv(childCount, fixed))};
        case Constraint::FixedRowCount:
            return {std::max(1, CeilDiv(childCount, fixed)), fixed};
        case Constraint::Flexible:
            break;
    }
    return {FittingCount(rect.width - padding.Horizontal(), cellSize.x, spacing.x),
            FittingCount(rect.height - padding.Vertical(), cellSize.y, spacing.y)};
}

Vector2 GridLayoutGroup::GetPreferredSize() {
    auto* box = GetSceneObject().GetComponent<RectTransform>();
    Rect rect = box ? box->GetRect() : Rect{};
    int count = static_cast<int>(GetLayoutChildren().size());
    auto [columns, rows] = GetCellCounts(count, rect);
    // Along the free axis the cells run as far as the children need.
    if (constraint == Constraint::Flexible) {
        if (startAxis == Axis::Horizontal)
            rows = std::max(1, CeilDiv(count, columns));
        else
            columns = std::max(1, CeilDiv(count, rows));
    }
    auto extent = [](int n, float cell, float gap) { return n * cell + std::max(0, n - 1) * gap; };
    Vector2 size{padding.Horizontal() + extent(columns, cellSize.x, spacing.x),
                 padding.Vertical() + extent(rows, cellSize.y, spacing.y)};
    if (constraint == Constraint::Flexible) {
        if (startAxis == Axis::Horizontal)
            size.x = rect.width;
        else
            size.y = rect.height;
    }
    return size;
}

bool GridLayoutGroup::TakeSettings() {
    Settings now = Current();
    bool changed = !hasSettings || !(now == lastSettings);
    lastSettings = now;
    hasSettings = true;
    return changed;
}

void GridLayoutGroup::SetLayout(const Rect& rect, const std::vector<RectTransform*>& children) {
    int count = static_cast<int>(children.size());
    if (count == 0)
        return;
    auto [columns, rows] = GetCellCounts(count, rect);
    bool rowsFirst = startAxis == Axis::Horizontal;
    int perLine = rowsFirst ? columns : rows;
    int usedColumns, usedRows;
    if (rowsFirst) {
        usedColumns = std::clamp(columns, 1, count);
        usedRows = std::clamp(rows, 1, CeilDiv(count, perLine));
    } else {
        usedRows = std::clamp(rows, 1, count);
        usedColumns = std::clamp(columns, 1, CeilDiv(count, perLine));
    }
    float requiredX = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    float requiredY = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
    float startX = GetStartOffset(RectAxis::Horizontal, requiredX, rect);
    float startY = GetStartOffset(RectAxis::Vertical, requiredY, rect);
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < count; ++i) {
        int column = rowsFirst ? i % perLine : i / perLine;
        int row = rowsFirst ? i / perLine : i % perLine;
        if (fromRight)
            column = usedColumns - 1 - column;
        if (fromBottom)
            row = usedRows - 1 - row;
        SetChildAlongAxis(*children[i], RectAxis::Horizontal,
                          startX + (cellSize.x + spacing.x) * column, cellSize.x);
        SetChildAlongAxis(*children[i], RectAxis::Vertical, startY + (cellSize.y + spacing.y) * row,
                          cellSize.y);
    }
}

}  // namespace tollavex
