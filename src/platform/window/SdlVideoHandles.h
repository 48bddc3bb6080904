#pragma once

#include <SDL.h>

#include <memory>

namespace tollavex {

struct SdlWindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct SdlRendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct SdlTextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

// Holds SDL's video subsystem open for as long as it lives.
class SdlVideoSubsystem {
  public:
    SdlVideoSubsystem() : open(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~SdlVideoSubsystem() {
        if (open)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SdlVideoSubsystem(const SdlVideoSubsystem&) = delete;
    SdlVideoSubsystem& operator=(const SdlVideoSubsystem&) = delete;

    bool IsOpen() const { return open; }

  private:
    bool open;
};

}  // namespace tollavex
