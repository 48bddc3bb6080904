#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace tollavex {

class RectTransform;
class Scene;
class Transform;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// How many screen pixels one unit of the canvas beside it takes. With ScaleWithScreenSize a
// layout made for referenceResolution fills other screens: matched on width (0), on height
// (1) or a blend between them, taken on a logarithmic scale so that halving the width and
// doubling the height cancel out; Expand never lets the canvas get smaller than the
// reference, Shrink never larger.
class CanvasScaler : public Component {
  public:
    static constexpr Vector2 REFERENCE_RESOLUTION{1080, 1920};

    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution = REFERENCE_RESOLUTION;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    // Pixels per unit with ConstantPixelSize.
    float scaleFactor = 1;

    // 1 when the screen or the reference has no area.
    float ComputeScaleFactor(Vector2 screenSize) const;
};

// A root canvas laid out on the reference screen that takes the pointer: the object every
// screen, overlay and dialog of the app is drawn on.
RectTransform& CreateScaledCanvas(Scene& scene, std::string name, int sortingOrder = 0,
                                  Transform* parent = nullptr);

}  // namespace tollavex
