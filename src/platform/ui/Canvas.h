#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace tollavex {

class Engine;

// An interface drawn over the cameras on the whole screen. A root canvas (one with no canvas
// above it) drives its object's RectTransform to cover the screen: its world space is screen
// pixels, origin bottom left, and one of its units is GetScaleFactor() pixels. A canvas
// below another canvas is drawn as part of that one. Root canvases draw and take raycasts
// in sortingOrder (higher on top; scene order among equals). They belong at a scene's root.
class Canvas : public Component {
  public:
    int sortingOrder = 0;
    // Pixels per canvas unit when no CanvasScaler sits beside the canvas.
    float scaleFactor = 1;
    // A sprite of this many pixels per unit shows one texel per canvas unit at native size.
    float referencePixelsPerUnit = 100;

    bool IsRootCanvas() const;
    // The outermost enabled canvas at or above this one.
    Canvas* GetRootCanvas();

    // The screen the canvas covers, in pixels: the drawing service's surface when the engine
    // has one, otherwise the device screen.
    Vector2 GetScreenSize() const;
    // From the CanvasScaler beside the canvas when there is one.
    float GetScaleFactor() const;
    // The screen in canvas units.
    Vector2 GetCanvasSize() const;

    // Places every box and runs every layout of this canvas's tree now.
    void UpdateLayout();

    // Active, enabled root canvases of the loaded and kept scenes in drawing order.
    static std::vector<Canvas*> GetRootCanvases(Engine& engine);
    // Every root canvas's layout brought up to date now.
    static void ForceUpdateCanvases(Engine& engine);

  protected:
    void Awake() override;
    // The root box starts covering the screen now, not at the first pass.
    void OnEnable() override;
};

}  // namespace tollavex
