#pragma once

#include <string>
#include <string_view>

#include "platform/render/CairoHandles.h"
#include "platform/render/text/TextLayout.h"

namespace tollavex {

// A label's text drawn once into a picture of its own, kept while the text, the style and
// the pixel geometry stay the same, so still labels cost a copy per frame.
class TextImageCache {
  public:
    struct Request {
        std::string_view text;
        const TextStyle* style;   // sizes in device pixels already
        double width, height;     // box in device pixels
        double offsetX, offsetY;  // where the box's top-left corner goes in the picture
        int imageWidth, imageHeight;
    };

    // None when the picture cannot be made.
    cairo_surface_t* Get(const Request& request);

  private:
    std::string text;
    TextStyle style;
    double width = -1, height = -1, offsetX = 0, offsetY = 0;
    int imageWidth = 0, imageHeight = 0;
    CairoSurfacePtr image;
};

}  // namespace tollavex
