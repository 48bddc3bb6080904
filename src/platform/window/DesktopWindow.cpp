#include "platform/window/DesktopWindow.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/Texture.h"

namespace tollavex {

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowIdentity& identity, int width,
                                                   int height, std::string& whyNot) {
    // SDL reads these when the video subsystem and the window come up.
    if (!identity.appId.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", identity.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", identity.appId.c_str(), 0);
    }
    auto out = std::make_unique<DesktopWindow>(OpenKey{});
    out->video = std::make_unique<SdlVideoSubsystem>();
    if (!out->video->IsOpen()) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    // SDL falls back to drivers that draw nowhere when no display answers.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        whyNot = "only SDL's " + driver + " video driver is available";
        return nullptr;
    }
    out->window.reset(SDL_CreateWindow(identity.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!out->window) {
        whyNot = std::string("no window opens: ") + SDL_GetError();
        return nullptr;
    }
    out->renderer.reset(SDL_CreateRenderer(out->window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!out->renderer) {
        Log::Info(std::string("No accelerated renderer (") + SDL_GetError() +
                  "); drawing in software");
        out->renderer.reset(SDL_CreateRenderer(out->window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!out->renderer) {
        whyNot = std::string("no renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    // SDL starts with text input on; fields turn it on when focused (SdlTextInput).
    SDL_StopTextInput();
    int pixelWidth = 0, pixelHeight = 0;
    SDL_GetRendererOutputSize(out->renderer.get(), &pixelWidth, &pixelHeight);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(out->renderer.get(), &info);
    Log::Info("Window open: " + driver + " display, " + std::to_string(width) + " x " +
              std::to_string(height) + " window units, " + std::to_string(pixelWidth) + " x " +
              std::to_string(pixelHeight) + " pixels, " + (info.name ? info.name : "unknown") +
              " renderer");
    return out;
}

DesktopWindow::~DesktopWindow() {
    if (window)
        SDL_StopTextInput();
}

void DesktopWindow::SetIcon(const Texture& icon) {
    const int width = icon.GetWidth();
    const int height = icon.GetHeight();
    SdlSurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Warning(std::string("No window icon: ") + SDL_GetError());
        return;
    }
    // SDL wants straight alpha, top row first; Color32 is laid out as RGBA32's bytes.
    static_assert(sizeof(Color32) == 4);
    const std::vector<Color32> pixels = icon.GetPixels32();
    for (int row = 0; row < height; ++row)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + row * surface->pitch,
                    pixels.data() + static_cast<size_t>(height - 1 - row) * width,
                    static_cast<size_t>(width) * sizeof(Color32));
    SDL_SetWindowIcon(window.get(), surface.get());
}

bool DesktopWindow::EnsureTexture(int width, int height) {
    if (texture && width == textureWidth && height == textureHeight)
        return true;
    // Cairo's ARGB32 is a native-endian 32-bit word per pixel, which is SDL's ARGB8888.
    texture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, width, height));
    if (!texture) {
        Log::Error(std::string("Cannot create the window's picture: ") + SDL_GetError());
        textureWidth = textureHeight = 0;
        return false;
    }
    // The screen is opaque; its alpha must not blend with the window.
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    textureWidth = width;
    textureHeight = height;
    uploadedRevision = 0;
    return true;
}

void DesktopWindow::Present(const Texture& screen) {
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    if (EnsureTexture(screen.GetWidth(), screen.GetHeight())) {
        if (screen.GetRevision() != uploadedRevision) {
            cairo_surface_flush(screen.GetSurface());
            SDL_UpdateTexture(texture.get(), nullptr, screen.GetData(), screen.GetStride());
            uploadedRevision = screen.GetRevision();
        }
        const WindowPixelRect dest =
            LayoutFor(screen.GetWidth(), screen.GetHeight()).GetDestination();
        const SDL_Rect rect{dest.x, dest.y, dest.width, dest.height};
        SDL_RenderCopy(renderer.get(), texture.get(), nullptr, &rect);
    }
    SDL_RenderPresent(renderer.get());
}

Letterbox DesktopWindow::LayoutFor(int surfaceWidth, int surfaceHeight) const {
    int drawableWidth = 0, drawableHeight = 0, windowWidth = 0, windowHeight = 0;
    if (SDL_GetRendererOutputSize(renderer.get(), &drawableWidth, &drawableHeight) != 0)
        SDL_GetWindowSize(window.get(), &drawableWidth, &drawableHeight);
    SDL_GetWindowSize(window.get(), &windowWidth, &windowHeight);
    return Letterbox(surfaceWidth, surfaceHeight, drawableWidth, drawableHeight, windowWidth,
                     windowHeight);
}

int DesktopWindow::DisplayRefreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window.get(), &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

}  // namespace tollavex
