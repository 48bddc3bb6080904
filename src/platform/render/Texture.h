#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/Color32.h"
#include "platform/render/Rect.h"

namespace tollavex {

// A picture in memory: cairo's 32-bit premultiplied ARGB, every texture readable.
//
// Pixel coordinates of this interface start at the bottom-left corner with y up, like world
// space and screen points; the cairo surface itself stores its rows top down.
class Texture {
  public:
    static constexpr int MAX_SIZE = 16384;

    // Transparent black. None, with a log line, when a side is outside 1..MAX_SIZE.
    static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
    // Straight-alpha pixels, row-major from the bottom-left corner; none when the count is off.
    static std::shared_ptr<Texture> FromPixels32(int width, int height,
                                                 std::span<const Color32> pixels,
                                                 std::string name = {});
    // Takes over an ARGB32 image surface; none when it is anything else.
    static std::shared_ptr<Texture> FromSurface(CairoSurfacePtr surface, std::string name = {});

    Texture(CairoSurfacePtr surface, std::string name);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string name;

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

    // Straight colour; coordinates are clamped to the edges.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    std::vector<Color32> GetPixels32() const;
    // Writes outside the picture are ignored.
    void SetPixel(int x, int y, Color color);
    bool SetPixels32(std::span<const Color32> pixels);
    void Fill(Color color);

    std::shared_ptr<Texture> Clone() const;
    // A new picture of `rect` (clipped to this one); none when nothing is left.
    std::shared_ptr<Texture> Crop(RectInt rect) const;
    // Copies `sourceRect` of `source` (clipped) with its bottom-left corner at (destX, destY).
    void CopyPixels(const Texture& source, RectInt sourceRect, int destX, int destY);

    // Raw premultiplied pixels in cairo's layout; call MarkDirty after changing them (also
    // after drawing into GetSurface with cairo).
    uint8_t* GetData() { return cairo_image_surface_get_data(surface.get()); }
    const uint8_t* GetData() const { return cairo_image_surface_get_data(surface.get()); }
    int GetStride() const { return cairo_image_surface_get_stride(surface.get()); }
    // The premultiplied word of pixel (x, y), bottom-left origin, no clamping.
    uint32_t GetRawPixel(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(GetData() + (height - 1 - y) * GetStride())[x];
    }
    cairo_surface_t* GetSurface() const { return surface.get(); }
    void MarkDirty();
    // Changes whenever the pixels do, and is never another picture's (see Revision.h); lets
    // drawers cache what they derive from them.
    uint64_t GetRevision() const { return revision; }

    // The picture scaled down 2^level times with an area filter, cached until the pixels
    // change. Level 0 is the texture itself; levels past the 1-pixel one give that one.
    cairo_surface_t* GetMipSurface(int level) const;

  private:
    CairoSurfacePtr surface;
    int width;
    int height;
    uint64_t revision;
    mutable std::vector<CairoSurfacePtr> mips;  // level 1 upward
    mutable uint64_t mipsRevision = 0;
};

}  // namespace tollavex
