#include "platform/render/DrawItem.h"

#include <algorithm>
#include <cmath>

namespace tollavex {

ImageDraw::ImageDraw(CairoSurfacePtr image, const cairo_matrix_t& imageToDevice, double x, double y,
                     double width, double height, double alpha)
    : image(std::move(image)),
      imageToDevice(imageToDevice),
      x(x),
      y(y),
      width(width),
      height(height),
      alpha(alpha) {
    bounds = {1e30, 1e30, -1e30, -1e30};
    for (int i = 0; i < 4; ++i) {
        double px = x + ((i & 1) ? width : 0), py = y + ((i & 2) ? height : 0);
        cairo_matrix_transform_point(&imageToDevice, &px, &py);
        bounds = {std::min(bounds.x0, px), std::min(bounds.y0, py), std::max(bounds.x1, px),
                  std::max(bounds.y1, py)};
    }
    // One pixel of slack for the anti-aliased edge.
    bounds = {std::floor(bounds.x0) - 1, std::floor(bounds.y0) - 1, std::ceil(bounds.x1) + 1,
              std::ceil(bounds.y1) + 1};
}

void ImageDraw::Draw(cairo_t* cr) const {
    if (alpha <= 0 || width <= 0 || height <= 0)
        return;
    // A collapsed map (a scale of 0) would put the context into an error state.
    cairo_matrix_t inverse = imageToDevice;
    if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS)
        return;
    cairo_surface_t* img = image.get();

    // Pad at the rectangle's edges, not the image's: a sub-surface of the whole pixels around it.
    double ix0 = std::floor(x), iy0 = std::floor(y);
    double ix1 = std::ceil(x + width), iy1 = std::ceil(y + height);
    bool whole = ix0 <= 0 && iy0 <= 0 && ix1 >= cairo_image_surface_get_width(img) &&
                 iy1 >= cairo_image_surface_get_height(img);
    CairoSurfacePtr sub;
    if (!whole)
        sub.reset(cairo_surface_create_for_rectangle(img, ix0, iy0, ix1 - ix0, iy1 - iy0));

    cairo_save(cr);
    cairo_transform(cr, &imageToDevice);
    CairoPatternPtr pattern(cairo_pattern_create_for_surface(whole ? img : sub.get()));
    if (!whole) {
        cairo_matrix_t shift;
        cairo_matrix_init_translate(&shift, -ix0, -iy0);
        cairo_pattern_set_matrix(pattern.get(), &shift);
    }
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_BILINEAR);
    cairo_set_source(cr, pattern.get());
    cairo_rectangle(cr, x, y, width, height);
    if (alpha >= 1) {
        cairo_fill(cr);
    } else {
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

}  // namespace tollavex
