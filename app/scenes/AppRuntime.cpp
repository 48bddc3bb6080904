#include "scenes/AppRuntime.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/AppPaths.h"
#include "platform/services/gameservices/LocalAnalytics.h"
#include "platform/services/gameservices/LocalGameServices.h"
#include "platform/ui/events/EventSystem.h"
#include "scenes/AppScenes.h"

namespace tollavex {

namespace {

std::unique_ptr<LocalGameServices> MakeGameServices(
    const std::optional<AppRuntime::GameServicesSetup>& setup) {
    if (!setup)
        return nullptr;
    LocalGameServicesOptions options;
    options.folder = setup->folder;
    options.mode = setup->mode;
    options.answerDelay = setup->answerDelay;
    std::string error;
    const std::string path = AppPaths::ShippedAssetsPath() + "/services/definitions.json";
    if (auto definitions = GameServicesDefinitions::Load(path, error))
        options.definitions = std::move(*definitions);
    else
        Log::Error("No achievements or leaderboards on the game services: " + error);
    return std::make_unique<LocalGameServices>(std::move(options));
}

}  // namespace

AppRuntime::AppRuntime(Options options)
    : gameServices(MakeGameServices(options.gameServices)),
      analytics(options.gameServices
                    ? std::make_unique<LocalAnalytics>(options.gameServices->folder)
                    : nullptr),
      engine(EngineOptions{.fixedDeltaTime = options.fixedDeltaTime}),
      input(engine),
      graphics(engine),
      overlay(engine) {
    engine.SetService<GameServices>(gameServices.get());
    engine.SetService<AnalyticsService>(analytics.get());
    {
        Engine::ActivationScope scope(engine);
        engine.Scenes().GetKeptScene().CreateObject("EventSystem").AddComponent<EventSystem>();
    }
    RegisterAppScenes(engine.Scenes());
}

AppRuntime::~AppRuntime() = default;

}  // namespace tollavex
