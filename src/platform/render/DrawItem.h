#pragma once

#include <cairo.h>

#include "platform/render/CairoHandles.h"

namespace tollavex {

// A box in device pixels (x right, y down from the target's top-left corner).
struct DeviceBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
};

// What a renderer hands the pipeline for one camera render: everything resolved, so drawing
// only reads pixels (the pipeline may draw an item more than once, into mask groups).
class DrawItem {
  public:
    virtual ~DrawItem() = default;
    virtual void Draw(cairo_t* cr) const = 0;
    // Where the item may put pixels, anti-aliased edges included.
    virtual DeviceBox GetDeviceBounds() const = 0;
};

// A rectangle of an image drawn through an affine map with bilinear filtering, anti-aliased
// edges, and the edge pixels of the rectangle repeated outward so neighbours in the image
// never bleed in.
class ImageDraw final : public DrawItem {
  public:
    // `imageToDevice` maps image pixels (y down) to device pixels; the rectangle is in image
    // pixels. The image must be an ARGB32 or A8 image surface.
    ImageDraw(CairoSurfacePtr image, const cairo_matrix_t& imageToDevice, double x, double y,
              double width, double height, double alpha);

    void Draw(cairo_t* cr) const override;
    DeviceBox GetDeviceBounds() const override { return bounds; }

  private:
    CairoSurfacePtr image;
    cairo_matrix_t imageToDevice;
    double x, y, width, height;
    double alpha;
    DeviceBox bounds;
};

}  // namespace tollavex
