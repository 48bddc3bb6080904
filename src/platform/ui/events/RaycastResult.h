#pragma once

#include "platform/engine/Math.h"

namespace tollavex {

class Canvas;
class Graphic;
class SceneObject;

// One graphic under a screen point.
struct RaycastResult {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr;
    // Place in its canvas's drawing order (higher is drawn later, so on top).
    int depth = 0;
    int sortingOrder = 0;
    Vector2 screenPosition{};

    bool IsValid() const { return object != nullptr; }
};

}  // namespace tollavex
