#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/input/Letterbox.h"
#include "platform/window/SdlVideoHandles.h"

namespace tollavex {

class Texture;

// What the desktop shows of the window besides its picture.
struct WindowIdentity {
    std::string title;
    // The name of the program's desktop entry without ".desktop": the desktop matches the window
    // to its launcher and icon by it (WM_CLASS on X11, the app id on Wayland). The environment's
    // SDL_VIDEO_X11_WMCLASS or SDL_VIDEO_WAYLAND_WMCLASS, when set, wins.
    std::string appId;
};

// The desktop program's one window: it shows the screen surface scaled to fit (aspect kept,
// black bars, linear filtering) and knows how its pointer coordinates map onto the surface.
// HiDPI-aware: the picture is drawn at the window's full pixel size.
class DesktopWindow {
    struct OpenKey {};

  public:
    // None, with the reason in `whyNot`, when there is no display or no window opens.
    static std::unique_ptr<DesktopWindow> Open(const WindowIdentity& identity, int width,
                                               int height, std::string& whyNot);

    // Through Open only.
    explicit DesktopWindow(OpenKey) {}
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // The picture the window's frame, the task bar and the window switcher show.
    void SetIcon(const Texture& icon);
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
