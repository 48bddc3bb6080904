#include "settings/themes/ThemeGraphicBehaviour.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {

void ThemeGraphicBehaviour::Awake() {
    graphic = GetSceneObject().GetComponent<Graphic>();
    if (!graphic)
        Log::Error("[ThemeGraphicBehaviour] " + GetSceneObject().name +
                   " has no graphic to colour");
    ThemeBehaviour::Awake();
}

void ThemeGraphicBehaviour::SetColor(Color color) {
    if (Graphic* target = graphic.Get())
        target->color = alpha < 0 ? color : color.WithAlpha(alpha);
}

}  // namespace tollavex
