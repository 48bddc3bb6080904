#pragma once

#include <utility>
#include <vector>

#include "platform/ui/layout/LayoutGroup.h"

namespace tollavex {

// Lays the children out in a grid of equal cells, row by row (or column by column) from a
// start corner. Flexible fits as many columns and rows as the box holds; the fixed
// constraints set the column or row count to constraintCount and let the other grow.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100, 100};
    Vector2 spacing{};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows the grid uses for `childCount` children in a box of `rect`.
    std::pair<int, int> GetCellCounts(int childCount, const Rect& rect) const;
    // The size that holds every current child with padding: the box's own size along an axis
    // that no constraint fixes.
    Vector2 GetPreferredSize();

  protected:
    void SetLayout(const Rect& rect, const std::vector<RectTransform*>& children) override;
    bool TakeSettings() override;

  private:
    struct Settings {
        Corner startCorner;
        Axis startAxis;
        Vector2 cellSize, spacing;
        Constraint constraint;
        int constraintCount;
        friend bool operator==(const Settings&, const Settings&) = default;
    };
    Settings Current() const {
        return {startCorner, startAxis, cellSize, spacing, constraint, constraintCount};
    }
    Settings lastSettings{};
    bool hasSettings = false;
};

}  // namespace tollavex
