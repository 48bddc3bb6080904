#pragma once

#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteImageCache.h"

namespace tollavex {

// Marks an area with its sprite's alpha: renderers that show inside masks are clipped to the
// union of the masks that cover their sorting position; those that show outside are clipped
// to the rest. The mask itself draws nothing. The alpha is a soft coverage, so mask edges stay
// anti-aliased.
//
// Without a custom range a mask covers every renderer. With one it covers the sorting
// positions after (back layer, back order) up to and including (front layer, front order).
class SpriteMask : public Renderer {
  public:
    std::shared_ptr<Sprite> sprite;
    bool isCustomRangeActive = false;
    int frontSortingLayerID = 0;
    int frontSortingOrder = 0;
    int backSortingLayerID = 0;
    int backSortingOrder = 0;

    Bounds GetBounds() const override;
    // Whether the mask applies to a renderer at this sorting position.
    bool Covers(int sortingLayerID, int sortingOrder) const;

  protected:
    std::unique_ptr<DrawItem> PrepareDraw(const CameraView& view) const override;
    void AddOwnDrawState(DrawState& state) const override;

  private:
    friend class MaskCoverage;
    // The mask's coverage for one camera render.
    std::unique_ptr<DrawItem> PrepareCoverage(const CameraView& view) const;

    mutable SpriteImageCache cache;
};

}  // namespace tollavex
