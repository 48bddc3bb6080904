#include "scenes/AppRuntime.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/events/EventSystem.h"
#include "scenes/AppScenes.h"

namespace tollavex {

AppRuntime::AppRuntime(Options options)
    : engine(EngineOptions{.fixedDeltaTime = options.fixedDeltaTime}),
      input(engine),
      graphics(engine),
      overlay(engine) {
    {
        Engine::ActivationScope scope(engine);
        engine.Scenes().GetKeptScene().CreateObject("EventSystem").AddComponent<EventSystem>();
    }
    RegisterAppScenes(engine.Scenes());
}

AppRuntime::~AppRuntime() = default;

}  // namespace tollavex
