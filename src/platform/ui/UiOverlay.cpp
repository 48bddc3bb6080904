#include "platform/ui/UiOverlay.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasDrawing.h"

namespace tollavex {

UiOverlay::UiOverlay(Engine& engine) : engine(engine) {
    if (engine.GetService<UiOverlay>()) {
        Log::Error("The engine already has an interface overlay; this one stays idle");
        return;
    }
    // Made first, the drawing service would paint its cameras over the interface.
    if (!Graphics::Find(engine))
        Log::Warning("Interface overlay made before the drawing service");
    engine.SetService<UiOverlay>(this);
    hookId = engine.AddRenderHook([this] { DrawCanvases(); });
}

UiOverlay::~UiOverlay() {
    if (hookId == 0)
        return;
    engine.RemoveHook(hookId);
    engine.SetService<UiOverlay>(nullptr);
}

UiOverlay* UiOverlay::Find(const Engine& engine) {
    return engine.GetService<UiOverlay>();
}

void UiOverlay::DrawCanvases() {
    Graphics* graphics = Graphics::Find(engine);
    if (!graphics)
        return;
    Texture& screen = *graphics->GetScreen().GetTexture();
    for (Canvas* canvas : Canvas::GetRootCanvases(engine)) {
        if (CanvasDrawing::Draw(*canvas, screen) || reportedFailure)
            continue;
        Log::Error("Interface drawing failed on canvas " + canvas->GetSceneObject().name);
        reportedFailure = true;
    }
}

}  // namespace tollavex
