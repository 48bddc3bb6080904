#include "platform/ui/UiOverlay.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/DrawState.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasDrawing.h"

namespace tollavex {

UiOverlay::UiOverlay(Engine& engine) : engine(engine) {
    if (engine.GetService<UiOverlay>()) {
        Log::Error("The engine already has an interface overlay; this one stays idle");
        return;
    }
    Graphics* graphics = Graphics::Find(engine);
    if (!graphics) {
        Log::Warning("Interface overlay made before the drawing service; it draws nothing");
        return;
    }
    engine.SetService<UiOverlay>(this);
    graphics->SetScreenLayer(this);
    registered = true;
}

UiOverlay::~UiOverlay() {
    if (!registered)
        return;
    if (Graphics* graphics = Graphics::Find(engine))
        graphics->SetScreenLayer(nullptr);
    engine.SetService<UiOverlay>(nullptr);
}

UiOverlay* UiOverlay::Find(const Engine& engine) {
    return engine.GetService<UiOverlay>();
}

bool UiOverlay::AddDrawState(const Texture& screen, DrawState& state) {
    const std::vector<Canvas*> canvases = Canvas::GetRootCanvases(engine);
    state.Add(canvases.size());
    bool covers = false;
    for (size_t i = 0; i < canvases.size(); ++i) {
        bool canvasCovers = CanvasDrawing::AddDrawState(*canvases[i], screen, state);
        covers = covers || (i == 0 && canvasCovers);
    }
    return covers;
}

void UiOverlay::Draw(Texture& screen) {
    for (Canvas* canvas : Canvas::GetRootCanvases(engine)) {
        if (CanvasDrawing::Draw(*canvas, screen) || reportedFailure)
            continue;
        Log::Error("Interface drawing failed on canvas " + canvas->GetSceneObject().name);
        reportedFailure = true;
    }
}

}  // namespace tollavex
