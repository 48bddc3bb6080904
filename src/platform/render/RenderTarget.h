#pragma once

#include <memory>
#include <string>

#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

namespace tollavex {

class Material;

// An off-screen picture that cameras draw into and that can be read back. Pixel rectangles
// have their origin at the bottom left.
class RenderTarget {
  public:
    // None, with a log line, when a side is outside 1..Texture::MAX_SIZE.
    static std::shared_ptr<RenderTarget> Create(int width, int height, std::string name = {});

    explicit RenderTarget(std::shared_ptr<Texture> pixels);
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    // The pixels, which a sprite can show; re-created (transparent) after Release.
    const std::shared_ptr<Texture>& GetTexture();
    bool IsCreated() const { return pixels != nullptr; }
    // Frees the pixels now, while others may still hold the target.
    void Release() { pixels.reset(); }

    // A new texture of `rect` (clipped to the target); none, logged, when nothing is left.
    std::shared_ptr<Texture> ReadPixels(RectInt rect);
    std::shared_ptr<Texture> ReadPixels() { return ReadPixels({0, 0, width, height}); }

    void Clear(Color color);
    // Replaces every pixel with `source` stretched over the target, after the material's pass.
    void Blit(const Texture& source, const Material* material = nullptr);

  private:
    std::shared_ptr<Texture> pixels;
    int width, height;
    std::string name;
};

}  // namespace tollavex
