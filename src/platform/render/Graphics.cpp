#include "platform/render/Graphics.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPipeline.h"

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

void Graphics::RenderFrame() {
    RenderPipeline pipeline(engine);
    Texture& pixels = *screen.GetTexture();
    const auto& cameras = pipeline.GetCameras();
    // A first camera that clears the whole screen makes the frame's own clear redundant.
    bool covered =
        !cameras.empty() && !cameras.front()->targetTexture &&
        cameras.front()->clearFlags == CameraClearFlags::SolidColor &&
        cameras.front()->backgroundColor.a >= 1 &&
        cameras.front()->GetPixelRect() == RectInt{0, 0, pixels.GetWidth(), pixels.GetHeight()};
    if (!covered)
        pixels.Fill(Color::Black());
    for (Camera* camera : cameras)
        pipeline.Render(*camera, &pixels);
    ++screen.frameCount;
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
