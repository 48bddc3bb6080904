#pragma once

#include <string>
#include <vector>

#include "input/touch/Touchable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/input/InputState.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"

namespace tollavex::touch_test {

using EventLog = std::vector<std::string>;

// Pointer input and a screen of 180 × 320 pixels over an engine, looked at by a main camera
// that shows 100 pixels per world unit with the world origin at the screen's centre.
class TouchWorld {
  public:
    explicit TouchWorld(Engine& engine);

    Engine& engine;
    InputState input;
    Graphics graphics;
    Camera* camera = nullptr;

    Vector2 ScreenOf(Vector2 world) const;

    // Each injects one pointer change at a world point and runs the frame that applies it.
    void Press(Vector2 world);
    void Move(Vector2 world);
    void Release(Vector2 world);
    void Tap(Vector2 world) {
        Press(world);
        Release(world);
    }

    // A touchable whose area is a box collider of `size` world units centred at `position`.
    Touchable& AddBox(Scene& scene, const std::string& name, Vector2 position, Vector2 size);
};

// Appends the name of every click event of `touchable` to `clicks` ("Started", "StartedInside",
// ... "EndedOutside") and of every hover event to `hovers` when given ("HoverStarted", ...).
void RecordEvents(Touchable& touchable, EventLog& clicks, EventLog* hovers = nullptr);

}  // namespace tollavex::touch_test
