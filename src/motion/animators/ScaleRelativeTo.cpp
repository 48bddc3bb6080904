#include "motion/animators/ScaleRelativeTo.h"

namespace tollavex {

void ScaleRelativeTo::Update() {
    const Transform* relative = relativeToTransform.Get();
    if (!relative)
        return;
    const Vector3 scale = relative->localScale;
    GetTransform().localScale = {scale.x * scaleX, scale.y * scaleY, scale.z};
}

}  // namespace tollavex
