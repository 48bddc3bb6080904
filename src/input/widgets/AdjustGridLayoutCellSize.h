#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/layout/GridLayoutGroup.h"

namespace tollavex {

// Sizes the cells of the grid beside it so that its constraint count of them, with padding and
// spacing, fill its box along one axis; the other side follows a fixed ratio or stays as it
// is. Recomputed before the first frame and whenever the box changes size.
class AdjustGridLayoutCellSize : public Component {
  public:
    enum class Axis { X = 0, Y = 1 };
    enum class RatioMode { Free = 0, Fixed = 1 };

    Axis expand = Axis::X;
    RatioMode ratioMode = RatioMode::Free;
    // Height over width along X, width over height along Y.
    float cellRatio = 1;
    // Its own box and grid; taken from the object when not set.
    WeakRef<RectTransform> transform;
    WeakRef<GridLayoutGroup> grid;

    // Recomputes the cell size now; nothing without a grid.
    void UpdateCellSize();

  protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

  private:
    Vector2 lastSize{-1, -1};
};

}  // namespace tollavex
