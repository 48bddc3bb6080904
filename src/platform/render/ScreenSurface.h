#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/RenderTarget.h"

namespace tollavex {

// The window's picture: every frame the enabled cameras without a target draw into it. Headless
// runs keep it off screen; a window shows it and a screenshot encodes it.
class ScreenSurface {
  public:
    ScreenSurface(int width, int height);

    int GetWidth() const { return target->GetWidth(); }
    int GetHeight() const { return target->GetHeight(); }
    // False, and the size kept, when the new size is out of range.
    bool Resize(int width, int height);

    RenderTarget& GetTarget() { return *target; }
    const std::shared_ptr<Texture>& GetTexture() { return target->GetTexture(); }
    // Frames drawn so far; 0 means the surface holds no frame yet.
    int64_t GetFrameCount() const { return frameCount; }
    // The last frame as PNG bytes; empty when there is none yet.
    std::vector<uint8_t> EncodePNG();

  private:
    friend class Graphics;
    std::shared_ptr<RenderTarget> target;
    int64_t frameCount = 0;
};

}  // namespace tollavex
