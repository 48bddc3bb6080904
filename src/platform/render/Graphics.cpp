#include "platform/render/Graphics.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawState.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ScreenLayer.h"

namespace tollavex {

Graphics::Graphics(Engine& engine, int screenWidth, int screenHeight)
    : engine(engine), screen(screenWidth, screenHeight) {
    if (engine.GetService<Graphics>()) {
        Log::Error("The engine already has a Graphics service; this one stays idle");
        return;
    }
    engine.SetService<Graphics>(this);
    hookId = engine.AddRenderHook([this] { RenderFrame(); });
}

Graphics::~Graphics() {
    if (hookId == 0)
        return;
    engine.RemoveHook(hookId);
    engine.SetService<Graphics>(nullptr);
}

Graphics* Graphics::Find(const Engine& engine) {
    return engine.GetService<Graphics>();
}

void Graphics::SetScreenLayer(ScreenLayer* newLayer) {
    layer = newLayer;
    drawn = false;
}

void Graphics::RenderFrame() {
    RenderPipeline pipeline(engine);
    Texture& pixels = *screen.GetTexture();
    const auto& cameras = pipeline.GetCameras();

    DrawState state;
    state.Add(pixels.GetWidth()), state.Add(pixels.GetHeight());
    const Camera* firstOnScreen = nullptr;
    for (const Camera* camera : cameras) {
        pipeline.AddDrawState(*camera, &pixels, state);
        if (!camera->targetTexture && !firstOnScreen)
            firstOnScreen = camera;
    }
    state.Add(layer != nullptr);
    const bool layerCovers = layer && layer->AddDrawState(pixels, state);
    // What the last frame left in the pictures: changed when anyone else drew into them.
    std::vector<uint64_t> revisions{pixels.GetRevision()};
    for (const Camera* camera : cameras)
        if (camera->targetTexture)
            revisions.push_back(camera->targetTexture->GetTexture()->GetRevision());
    ++screen.frameCount;
    if (drawn && !state.IsUnsettled() && state.GetValue() == drawnState &&
        revisions == drawnRevisions) {
        ++keptFrames;
        return;
    }

    // A layer whose first graphic covers the screen hides whatever the cameras would draw on
    // it; a first screen camera that clears the whole screen makes the frame's clear redundant.
    const bool cleared =
        firstOnScreen && firstOnScreen->clearFlags == CameraClearFlags::SolidColor &&
        firstOnScreen->backgroundColor.a >= 1 &&
        firstOnScreen->GetPixelRect() == RectInt{0, 0, pixels.GetWidth(), pixels.GetHeight()};
    if (!layerCovers && !cleared)
        pixels.Fill(Color::Black());
    for (Camera* camera : cameras)
        if (!layerCovers || camera->targetTexture)
            pipeline.Render(*camera, &pixels);
    if (layer)
        layer->Draw(pixels);

    drawn = true;
    drawnState = state.GetValue();
    drawnRevisions = {pixels.GetRevision()};
    for (const Camera* camera : cameras)
        if (camera->targetTexture)
            drawnRevisions.push_back(camera->targetTexture->GetTexture()->GetRevision());
}

void Graphics::Render(Camera& camera) {
    RenderPipeline pipeline(engine);
    pipeline.Render(camera, screen.GetTexture().get());
    if (!camera.targetTexture)
        screen.frameCount = std::max<int64_t>(screen.frameCount, 1);
}

void Graphics::RenderWithoutScreen(Camera& camera) {
    RenderPipeline pipeline(camera.GetEngine());
    pipeline.Render(camera, nullptr);
}

}  // namespace tollavex
