#include "motion/animators/Flipper.h"

namespace tollavex {

void Flipper::Update() {
    const bool changedX = flipX != lastFlipX;
    const bool changedY = flipY != lastFlipY;
    const bool changedZ = flipZ != lastFlipZ;
    if (!changedX && !changedY && !changedZ)
        return;
    lastFlipX = flipX;
    lastFlipY = flipY;
    lastFlipZ = flipZ;
    for (const TransformRef& flippable : flippables) {
        Transform* transform = flippable.Get();
        if (!transform)
            continue;
        Vector3& scale = transform->localScale;
        if (changedX)
            scale.x = -scale.x;
        if (changedY)
            scale.y = -scale.y;
        if (changedZ)
            scale.z = -scale.z;
    }
}

}  // namespace tollavex
