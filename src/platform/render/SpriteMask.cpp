#include "platform/render/SpriteMask.h"

#include <utility>

#include "platform/engine/Transform.h"
#include "platform/render/DrawState.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteDrawing.h"

namespace tollavex {

Bounds SpriteMask::GetBounds() const {
    return SpriteWorldBounds(sprite.get(), GetTransform().LocalToWorldMatrix());
}

void SpriteMask::AddOwnDrawState(DrawState& state) const {
    state.Add(sprite.get());
    state.Add(isCustomRangeActive);
    state.Add(frontSortingLayerID), state.Add(frontSortingOrder);
    state.Add(backSortingLayerID), state.Add(backSortingOrder);
}

bool SpriteMask::Covers(int layerID, int order) const {
    if (!isCustomRangeActive)
        return true;
    std::pair position{SortingLayer::GetLayerValueFromID(layerID), order};
    std::pair back{SortingLayer::GetLayerValueFromID(backSortingLayerID), backSortingOrder};
    std::pair front{SortingLayer::GetLayerValueFromID(frontSortingLayerID), frontSortingOrder};
    return back < position && position <= front;
}

std::unique_ptr<DrawItem> SpriteMask::PrepareDraw(const CameraView&) const {
    return nullptr;
}

std::unique_ptr<DrawItem> SpriteMask::PrepareCoverage(const CameraView& view) const {
    if (!sprite)
        return nullptr;
    return PrepareSpriteDraw(view, GetTransform().LocalToWorldMatrix(), *sprite, false, false,
                             Color::White(), nullptr, cache);
}

}  // namespace tollavex
