#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/events/RaycastResult.h"

namespace tollavex {

class Canvas;

// Finds the graphics of the canvas beside it under a screen point. Switch it off (SetEnabled)
// to make its canvas deaf to the pointer while it stays visible.
class GraphicRaycaster : public Component {
  public:
    // The raycast targets under `screenPoint` (pixels, origin bottom left), topmost first:
    // active, enabled graphics whose box holds the point, inside every rect mask above them,
    // and under no canvas group that lets raycasts through. Empty while the raycaster is off.
    std::vector<RaycastResult> Raycast(Vector2 screenPoint);

    Canvas* GetCanvas() const;
};

}  // namespace tollavex
