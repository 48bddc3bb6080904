#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/GraphicRaycaster.h"

namespace tollavex {

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize)
        return scaleFactor;
    if (!(screenSize.x > 0 && screenSize.y > 0 && referenceResolution.x > 0 &&
          referenceResolution.y > 0))
        return 1;
    float byWidth = screenSize.x / referenceResolution.x,
          byHeight = screenSize.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logScale = std::log2(byWidth) * (1 - match) + std::log2(byHeight) * match;
    return std::exp2(logScale);
}

RectTransform& CreateScaledCanvas(Scene& scene, std::string name, int sortingOrder,
                                  Transform* parent) {
    RectTransform& root = CreateUiObject(scene, std::move(name), parent);
    SceneObject& object = root.GetSceneObject();
    object.AddComponent<Canvas>().sortingOrder = sortingOrder;
    object.AddComponent<CanvasScaler>();
    object.AddComponent<GraphicRaycaster>();
    return root;
}

}  // namespace tollavex
