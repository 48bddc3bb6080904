#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/ScreenSurface.h"

namespace tollavex {

class Camera;
class Engine;
class ScreenLayer;

// The drawing service of one engine: owns its screen surface and, at the frame's render
// point, draws every enabled camera in depth order (cameras with a target into it, the others
// onto the screen), then the screen layer over them. Construct it after the engine and destroy
// it before; at most one per engine.
//
// A frame in which nothing that decides a pixel changed (see DrawState) is not drawn: the
// screen and every camera target keep the last frame's pictures, so an idle screen costs only
// the check.
class Graphics {
  public:
    static constexpr int DEFAULT_SCREEN_WIDTH = 1080;
    static constexpr int DEFAULT_SCREEN_HEIGHT = 1920;

    explicit Graphics(Engine& engine, int screenWidth = DEFAULT_SCREEN_WIDTH,
                      int screenHeight = DEFAULT_SCREEN_HEIGHT);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The service of `engine`; none when it has none.
    static Graphics* Find(const Engine& engine);

    ScreenSurface& GetScreen() { return screen; }
    // One frame: the screen is cleared to opaque black (unless what is drawn first covers it
    // opaquely), then every enabled camera draws, then the screen layer. Kept as it is when
    // it would come out the same as the last.
    void RenderFrame();
    // The next frame is drawn whatever changed.
    void Invalidate() { drawn = false; }
    // Frames kept because nothing changed, since the service began.
    int64_t GetKeptFrameCount() const { return keptFrames; }

    // Drawn over the cameras every frame; none for no layer. The layer must outlive its place.
    void SetScreenLayer(ScreenLayer* layer);
    // One camera now, into its target or onto the screen.
    void Render(Camera& camera);
    // One camera with a target, for an engine without the service.
    static void RenderWithoutScreen(Camera& camera);

  private:
    Engine& engine;
    ScreenSurface screen;
    int hookId = 0;
    ScreenLayer* layer = nullptr;
    // The last drawn frame: its fingerprint and the revisions its pictures had after it.
    bool drawn = false;
    uint64_t drawnState = 0;
    std::vector<uint64_t> drawnRevisions;
    int64_t keptFrames = 0;
};

}  // namespace tollavex
