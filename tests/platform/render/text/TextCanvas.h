#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/render/text/PangoHandles.h"

namespace tollavex::testing {

// Bounding box of the pixels whose alpha exceeds a threshold; x1, y1 exclusive.
struct InkBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    long pixels = 0;
    bool Empty() const { return pixels == 0; }
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    double CenterX() const { return (x0 + x1) / 2.0; }
};

// A transparent ARGB picture to draw labels on and look at the result.
class TextCanvas {
  public:
    TextCanvas(int width, int height)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
          context(cairo_create(surface.get())) {}

    cairo_t* Cr() const { return context.get(); }
    int Width() const { return cairo_image_surface_get_width(surface.get()); }
    int Height() const { return cairo_image_surface_get_height(surface.get()); }

    // Premultiplied channels of one pixel, 0..255.
    struct Pixel {
        int a, r, g, b;
    };
    Pixel At(int x, int y) const {
        cairo_surface_flush(surface.get());
        const auto* row = cairo_image_surface_get_data(surface.get()) +
                          y * cairo_image_surface_get_stride(surface.get());
        const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    }

    InkBox Ink(int alphaAbove = 0) const {
        InkBox box{Width(), Height(), 0, 0, 0};
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                if (At(x, y).a > alphaAbove) {
                    box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
                    box.x1 = std::max(box.x1, x + 1), box.y1 = std::max(box.y1, y + 1);
                    ++box.pixels;
                }
        return box.Empty() ? InkBox{} : box;
    }

    // Pixels with any ink outside the rectangle [x, x + w) x [y, y + h).
    long InkOutside(int x, int y, int w, int h) const {
        long outside = 0;
        for (int py = 0; py < Height(); ++py)
            for (int px = 0; px < Width(); ++px)
                if (At(px, py).a > 0 && (px < x || px >= x + w || py < y || py >= y + h))
                    ++outside;
        return outside;
    }

    std::vector<uint8_t> Bytes() const {
        cairo_surface_flush(surface.get());
        const auto* data = cairo_image_surface_get_data(surface.get());
        return {data, data + cairo_image_surface_get_stride(surface.get()) * Height()};
    }

    void WritePng(const char* path) const { cairo_surface_write_to_png(surface.get(), path); }

  private:
    CairoSurfacePtr surface;
    CairoPtr context;
};

}  // namespace tollavex::testing
