#pragma once

#include <optional>

#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"
#include "platform/render/Graphics.h"
#include "platform/ui/UiOverlay.h"

namespace tollavex {

// Everything a run of the app needs around its scenes: the engine, the pointer and keyboard,
// the screen, the interface overlay with its event system, and the app's scenes registered.
// The desktop program, the maintenance commands and the end-to-end tests all run the app
// through one of these.
class AppRuntime {
  public:
    struct Options {
        std::optional<double> fixedDeltaTime;
    };

    explicit AppRuntime(Options options);
    ~AppRuntime();
    AppRuntime(const AppRuntime&) = delete;
    AppRuntime& operator=(const AppRuntime&) = delete;

    Engine& GetEngine() { return engine; }
    InputState& GetInput() { return input; }
    Graphics& GetGraphics() { return graphics; }

  private:
    Engine engine;
    InputState input;
    Graphics graphics;
    UiOverlay overlay;
};

}  // namespace tollavex
