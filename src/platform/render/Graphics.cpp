#include "platform/render/Graphics.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPipeline.h"

namespace tollavex {

namespace {

// Which engine has which service. The engine itself knows nothing of drawing, so the link
// lives here; entries come and go with the services.
struct ServiceTable {
    std::mutex mutex;
    std::vector<std::pair<const Engine*, Graphics*>> entries;
};

ServiceTable& Services() {
    static ServiceTable table;
    return table;
}

}  // namespace

Graphics::Graphics(Engine& engine, int screenWidth, int screenHeight)
    : engine(engine), screen(screenWidth, screenHeight) {
    auto& table = Services();
    std::lock_guard lock(table.mutex);
    for (auto& [e, g] : table.entries) {
        if (e == &engine) {
            Log::Error("The engine already has a Graphics service; this one stays idle");
            return;
        }
    }
    table.entries.emplace_back(&engine, this);
    hookId = engine.AddRenderHook([this] { RenderFrame(); });
}

Graphics::~Graphics() {
    if (hookId == 0) return;
    engine.RemoveHook(hookId);
    auto& table = Services();
    std::lock_guard lock(table.mutex);
    std::erase_if(table.entries, [this](auto& entry) { return entry.second == this; });
}

Graphics* Graphics::Find(const Engine& engine) {
    auto& table = Services();
    std::lock_guard lock(table.mutex);
    for (auto& [e, g] : table.entries)
        if (e == &engine) return g;
    return nullptr;
}

void Graphics::RenderFrame() {
    RenderPipeline pipeline(engine);
    Texture& pixels = *screen.GetTexture();
    const auto& cameras = pipeline.GetCameras();
    // A first camera that clears the whole screen makes the frame's own clear redundant.
    bool covered = !cameras.empty() && !cameras.front()->targetTexture &&
                   cameras.front()->clearFlags == CameraClearFlags::SolidColor &&
                   cameras.front()->backgroundColor.a >= 1 &&
                   cameras.front()->GetPixelRect() == RectInt{0, 0, pixels.GetWidth(), pixels.GetHeight()};
    if (!covered) pixels.Fill(Color::Black());
    for (Camera* camera : cameras) pipeline.Render(*camera, &pixels);
    ++screen.frameCount;
}

void Graphics::Render(Camera& camera) {
    RenderPipeline pipeline(engine);
    pipeline.Render(camera, screen.GetTexture().get());
    if (!camera.targetTexture) screen.frameCount = std::max<int64_t>(screen.frameCount, 1);
}

void Graphics::RenderWithoutScreen(Camera& camera) {
    RenderPipeline pipeline(camera.GetEngine());
    pipeline.Render(camera, nullptr);
}

}  // namespace tollavex
