#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/input/Letterbox.h"
#include "platform/window/SdlVideoHandles.h"

namespace tollavex {

class Texture;

// The desktop program's one window: it shows the screen surface scaled to fit (aspect kept,
// black bars, linear filtering) and knows how its pointer coordinates map onto the surface.
// HiDPI-aware: the picture is drawn at the window's full pixel size.
class DesktopWindow {
    struct OpenKey {};

  public:
    // None, with the reason in `whyNot`, when there is no display or no window opens.
    static std::unique_ptr<DesktopWindow> Open(const std::string& title, int width, int height,
                                               std::string& whyNot);

    // Through Open only.
    explicit DesktopWindow(OpenKey) {}
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Uploads `screen` and shows it; the streaming texture follows the surface's size.
    void Present(const Texture& screen);
    // The current layout of a surface of this size in the window.
    Letterbox LayoutFor(int surfaceWidth, int surfaceHeight) const;
    // The refresh rate of the window's display; 60 when it does not say.
    int DisplayRefreshRate() const;
    uint32_t GetWindowId() const { return SDL_GetWindowID(window.get()); }

  private:
    bool EnsureTexture(int width, int height);

    // Declared first, so it closes last.
    std::unique_ptr<SdlVideoSubsystem> video;
    SdlWindowPtr window;
    SdlRendererPtr renderer;
    SdlTexturePtr texture;
    // The screen's revision last copied into the texture: a kept frame is not copied again.
    uint64_t uploadedRevision = 0;
    int textureWidth = 0;
    int textureHeight = 0;
};

}  // namespace tollavex
