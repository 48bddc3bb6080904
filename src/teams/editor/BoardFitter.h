#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class Camera;
class Moveable;
class RectTransform;
class Scalable;
class SceneObject;

// Keeps a board in the free part of the screen between two interface areas, as large as fits
// (never above its own size) and centred, and lets it glide there when that part changes: the
// team editor's board grows when the fan folds the menu away and shrinks when it opens.
class BoardFitter : public Component {
  public:
    static constexpr float GLIDE_SECONDS = 0.3f;

    // Moved and scaled through these two, which sit on it.
    WeakRef<Moveable> boardMoveable;
    WeakRef<Scalable> boardScalable;
    // The board's extent in the world at scale 1.
    Vector2 boardSize{1, 1};
    // The camera the fan sees the board through.
    WeakRef<Camera> camera;
    // The board stays below the lower edge of `above` and above the highest top edge among the
    // shown children of `below`.
    WeakRef<RectTransform> above;
    WeakRef<RectTransform> below;
    // Free space kept around the board, in world units.
    float margin = 0.1f;

    // Where the board goes for the screen as it is now; none while nothing can be measured.
    struct Place {
        Vector2 centre;
        float scale = 1;
    };
    std::optional<Place> Measure() const;
    // The place the board is at or gliding to.
    const std::optional<Place>& GetTarget() const { return target; }

  protected:
    void LateUpdate() override;

  private:
    std::optional<Place> target;
};

}  // namespace tollavex
