#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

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

}  // namespace tollavex
