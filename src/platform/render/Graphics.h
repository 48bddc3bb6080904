#pragma once

#include "platform/render/ScreenSurface.h"

namespace tollavex {

class Camera;
class Engine;

// The drawing service of one engine: owns its screen surface and, at the frame's render
// point, draws every enabled camera in depth order (cameras with a target into it, the others
// onto the screen). Construct it after the engine and destroy it before; at most one per
// engine.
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
    // One frame: the screen is cleared to opaque black, then every enabled camera draws.
    void RenderFrame();
    // One camera now, into its target or onto the screen.
    void Render(Camera& camera);
    // One camera with a target, for an engine without the service.
    static void RenderWithoutScreen(Camera& camera);

  private:
    Engine& engine;
    ScreenSurface screen;
    int hookId = 0;
};

}  // namespace tollavex
