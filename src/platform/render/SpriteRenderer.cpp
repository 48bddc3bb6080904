#include "platform/render/SpriteRenderer.h"

#include "platform/engine/Transform.h"
#include "platform/render/DrawState.h"
#include "platform/render/SpriteDrawing.h"

namespace tollavex {

Bounds SpriteRenderer::GetBounds() const {
    return SpriteWorldBounds(sprite.get(), GetTransform().LocalToWorldMatrix());
}

std::unique_ptr<DrawItem> SpriteRenderer::PrepareDraw(const CameraView& view) const {
    if (!sprite)
        return nullptr;
    return PrepareSpriteDraw(view, GetTransform().LocalToWorldMatrix(), *sprite, flipX, flipY,
                             color, GetMaterial(), cache);
}

void SpriteRenderer::AddOwnDrawState(DrawState& state) const {
    state.Add(sprite.get());
    state.Add(color), state.Add(flipX), state.Add(flipY), state.Add(drawMode);
}

}  // namespace tollavex
