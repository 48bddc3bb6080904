#include "platform/ui/events/GraphicRaycaster.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasTraversal.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace tollavex {

Canvas* GraphicRaycaster::GetCanvas() const {
    return GetSceneObject().GetComponent<Canvas>();
}

std::vector<RaycastResult> GraphicRaycaster::Raycast(Vector2 screenPoint) {
    std::vector<RaycastResult> hits;
    Canvas* canvas = GetCanvas();
    if (!IsActiveAndEnabled() || !canvas || !canvas->IsActiveAndEnabled())
        return hits;
    canvas->UpdateLayout();

    int depth = 0;
    VisitCanvasGraphics(canvas->GetSceneObject(), [&](const GraphicVisit& visit) {
        int here = depth++;
        Graphic& graphic = visit.graphic;
        RectTransform* box = graphic.GetRectTransform();
        if (!graphic.raycastTarget || !visit.blocksRaycasts || !box)
            return;
        if (!RectTransformUtility::RectangleContainsScreenPoint(*box, screenPoint))
            return;
        for (RectTransform* mask : visit.masks)
            if (!RectTransformUtility::RectangleContainsScreenPoint(*mask, screenPoint))
                return;
        hits.push_back(
            {&graphic, &graphic.GetSceneObject(), canvas, here, canvas->sortingOrder, screenPoint});
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

}  // namespace tollavex
