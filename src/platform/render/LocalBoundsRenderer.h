#pragma once

#include "platform/render/Renderer.h"

namespace tollavex {

// A renderer kind that takes part in sorting, fading and measuring but draws nothing yet:
// the app only reads and writes its sorting order, materials and bounds.
class LocalBoundsRenderer : public Renderer {
  public:
    // Box in the object's local space; its world box follows the transform.
    Bounds localBounds{};

    Bounds GetBounds() const override;

  protected:
    std::unique_ptr<DrawItem> PrepareDraw(const CameraView& view) const override;
    void AddOwnDrawState(DrawState&) const override {}
};

}  // namespace tollavex
