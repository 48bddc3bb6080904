#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"
#include "platform/render/Graphics.h"
#include "platform/services/gameservices/GameServicesSettings.h"
#include "platform/ui/UiOverlay.h"

namespace tollavex {

class LocalAnalytics;
class LocalGameServices;

// Everything a run of the app needs around its scenes: the engine, the pointer and keyboard,
// the screen, the interface overlay with its event system, the game services and analytics,
// and the app's scenes registered. The desktop program, the maintenance commands and the
// end-to-end tests all run the app through one of these.
class AppRuntime {
  public:
    // The local game services and analytics in a services folder, with the shipped
    // definitions of the app's achievements and leaderboards.
    struct GameServicesSetup {
        std::string folder;
        GameServicesMode mode = GameServicesMode::Normal;
        std::chrono::milliseconds answerDelay{60};
    };

    struct Options {
        std::optional<double> fixedDeltaTime;
        // None: the app runs without game services (every sign-in fails).
        std::optional<GameServicesSetup> gameServices;
    };

    explicit AppRuntime(Options options);
    ~AppRuntime();
    AppRuntime(const AppRuntime&) = delete;
    AppRuntime& operator=(const AppRuntime&) = delete;

    Engine& GetEngine() { return engine; }
    InputState& GetInput() { return input; }
    Graphics& GetGraphics() { return graphics; }
    // None when the run has no game services.
    LocalGameServices* GetGameServices() { return gameServices.get(); }

  private:
    // Before the engine, so they outlive the components that use them.
    std::unique_ptr<LocalGameServices> gameServices;
    std::unique_ptr<LocalAnalytics> analytics;
    Engine engine;
    InputState input;
    Graphics graphics;
    UiOverlay overlay;
};

}  // namespace tollavex
