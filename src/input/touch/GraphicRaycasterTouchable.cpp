#include "input/touch/GraphicRaycasterTouchable.h"

#include "input/touch/TouchUtils.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/events/GraphicRaycaster.h"

namespace tollavex {

void GraphicRaycasterTouchable::Awake() {
    if (!graphicRaycaster)
        graphicRaycaster = GetSceneObject().GetComponent<GraphicRaycaster>();
    if (graphicRaycaster)
        TouchUtils::AllGraphicRaycasters.push_back(graphicRaycaster);
}

void GraphicRaycasterTouchable::OnDestroy() {
    GraphicRaycaster* mine = graphicRaycaster.Get();
    std::erase_if(TouchUtils::AllGraphicRaycasters, [mine](const WeakRef<GraphicRaycaster>& entry) {
        GraphicRaycaster* raycaster = entry.Get();
        return !raycaster || raycaster == mine;
    });
}

}  // namespace tollavex
