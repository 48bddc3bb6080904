#include "platform/ui/RectMask.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace tollavex {

void RectMask::Awake() {
    if (!GetSceneObject().GetComponent<RectTransform>())
        GetSceneObject().AddComponent<RectTransform>();
}

}  // namespace tollavex
