#pragma once

#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Graphics.h"
#include "platform/render/Rect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiOverlay.h"

namespace tollavex::uitest {

// An engine with a screen of the given size and one root canvas filling it, one unit per
// pixel unless a scaler is added. Each engine step draws the canvases onto the screen.
struct UiScene {
    explicit UiScene(int width = 200, int height = 400);

    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60.0}};
    Graphics graphics;
    UiOverlay overlay{engine};
    Canvas* canvas = nullptr;

    Scene& Kept() { return engine.Scenes().GetKeptScene(); }
    RectTransform& CanvasRect() { return *canvas->GetSceneObject().GetComponent<RectTransform>(); }

    // A box under `parent` (the canvas when none) with both anchors at one point.
    RectTransform& Box(const std::string& name, Vector2 position, Vector2 size,
                       RectTransform* parent = nullptr);
    // A box filled with a colour.
    Image& Fill(const std::string& name, Vector2 position, Vector2 size, Color color,
                RectTransform* parent = nullptr);

    // The straight colour of screen pixel (x, y), origin bottom left.
    Color Pixel(int x, int y);
};

// The box's world corners as a rectangle (lower left, size).
Rect WorldRect(RectTransform& box);

bool Near(Color a, Color b, float tolerance = 2.0f / 255);

}  // namespace tollavex::uitest
