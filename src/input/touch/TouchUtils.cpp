#include "input/touch/TouchUtils.h"

#include "input/touch/Touchable.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/events/GraphicRaycaster.h"

namespace tollavex {

std::vector<WeakRef<Touchable>> TouchUtils::AllTouchables;
std::vector<WeakRef<GraphicRaycaster>> TouchUtils::AllGraphicRaycasters;

namespace {

bool BelongsTo(const Component& component, const Scene& scene) {
    return !component.IsDestroyed() && &component.GetSceneObject().GetScene() == &scene;
}

}  // namespace

void TouchUtils::SetInputEventsEnabled(const Scene& scene, bool enabled) {
    SetTouchableInputEventsEnabled(scene, enabled);
    SetGraphicRaycasterInputEventsEnabled(scene, enabled);
}

void TouchUtils::SetTouchableInputEventsEnabled(const Scene& scene, bool enabled) {
    for (const WeakRef<Touchable>& entry : AllTouchables)
        if (Touchable* touchable = entry.Get(); touchable && BelongsTo(*touchable, scene))
            touchable->inputEnabled = enabled;
}

void TouchUtils::SetGraphicRaycasterInputEventsEnabled(const Scene& scene, bool enabled) {
    for (const WeakRef<GraphicRaycaster>& entry : AllGraphicRaycasters)
        if (GraphicRaycaster* raycaster = entry.Get(); raycaster && BelongsTo(*raycaster, scene))
            raycaster->SetEnabled(enabled);
}

}  // namespace tollavex
