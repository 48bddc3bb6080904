#include "platform/render/LocalBoundsRenderer.h"

#include "platform/engine/Transform.h"
#include "platform/render/DrawItem.h"

namespace tollavex {

Bounds LocalBoundsRenderer::GetBounds() const {
    return TransformBounds(GetTransform().LocalToWorldMatrix(), localBounds);
}

std::unique_ptr<DrawItem> LocalBoundsRenderer::PrepareDraw(const CameraView&) const {
    return nullptr;
}

}  // namespace tollavex
