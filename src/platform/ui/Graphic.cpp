#include "platform/ui/Graphic.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace tollavex {

void Graphic::Awake() {
    if (!GetSceneObject().GetComponent<RectTransform>())
        GetSceneObject().AddComponent<RectTransform>();
}

RectTransform* Graphic::GetRectTransform() const {
    return GetSceneObject().GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    Canvas* canvas = GetSceneObject().GetComponentInParent<Canvas>();
    return canvas ? canvas->GetRootCanvas() : nullptr;
}

}  // namespace tollavex
