#pragma once

#include <cairo.h>

#include <memory>

#include "platform/render/CairoHandles.h"
#include "platform/render/Texture.h"

namespace tollavex::bench {

// Stand-in artwork for the drawing benchmarks: a vertical gradient with a pale disc.
inline std::shared_ptr<Texture> GradientPicture(int width, int height, double shade,
                                                const char* name = "art") {
    auto texture = Texture::Create(width, height, name);
    CairoContextPtr context(cairo_create(texture->GetSurface()));
    cairo_t* cr = context.get();
    CairoPatternPtr gradient(cairo_pattern_create_linear(0, 0, 0, height));
    cairo_pattern_add_color_stop_rgb(gradient.get(), 0, 0.2 + 0.6 * shade, 0.3, 0.5);
    cairo_pattern_add_color_stop_rgb(gradient.get(), 1, 0.1, 0.2 + 0.5 * shade, 0.3);
    cairo_set_source(cr, gradient.get());
    cairo_paint(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_arc(cr, width / 2.0, height / 3.0, width / 4.0, 0, 6.2832);
    cairo_fill(cr);
    context.reset();
    texture->MarkDirty();
    return texture;
}

}  // namespace tollavex::bench
