#pragma once

#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/DrawItem.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteImageCache.h"

namespace tollavex {

class CameraView;

// The world box of a sprite placed by `localToWorld`; a point at the origin without one.
Bounds SpriteWorldBounds(const Sprite* sprite, const Matrix4x4& localToWorld);

// A sprite's quad as seen by `view`: sampled from a mip level when it shows at under half
// size, tinted by `color` (its alpha fades the draw). None when nothing would show.
std::unique_ptr<DrawItem> PrepareSpriteDraw(const CameraView& view, const Matrix4x4& localToWorld,
                                            const Sprite& sprite, bool flipX, bool flipY,
                                            Color color, const std::shared_ptr<Material>& material,
                                            SpriteImageCache& cache);

// The mip level for a picture drawn at `scale` device pixels per texel: the level at which it
// shows at between half and full size.
int MipLevelForScale(double scale);

}  // namespace tollavex
