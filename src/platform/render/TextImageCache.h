#pragma once

#include <string>
#include <string_view>

#include "platform/render/CairoHandles.h"
#include "platform/render/text/TextLayout.h"
#include "platform/render/text/TextPicture.h"

namespace tollavex {

// A label's text drawn once into a picture of its own, kept while the text, the style and the
// box's size in pixels stay the same: still and moving labels cost a copy per frame. The world
// label and the interface text each keep one.
//
// The picture is laid out at the sub-pixel phase where the box stood when it was made. A label
// that moves (a scrolling list) keeps its picture, drawn at its new sub-pixel place; once it
// holds still at another phase for a second draw, it is laid out again there, so text at rest
// is always pixel-exact.
class TextImageCache {
  public:
    struct Request {
        std::string_view text;
        const TextStyle* style;  // sizes in device pixels already
        double width, height;    // box in device pixels
        double margin;           // room around the box for outline and shadow
        TextPicture::Phase phase;
        int imageWidth, imageHeight;
    };
    struct Picture {
        cairo_surface_t* image;   // none when it cannot be made
        double offsetX, offsetY;  // where the box's top-left corner is in it
    };

    Picture Get(const Request& request);

    // The last picture was drawn away from the phase it was laid out at: the next draw at the
    // same place lays it out again.
    bool IsUnsettled() const { return image && !(lastAskedAt == madeAt); }
    // Pictures laid out so far, for checking what the cache saves.
    int GetLayoutCount() const { return layouts; }

  private:
    std::string text;
    TextStyle style;
    double width = -1, height = -1, margin = 0;
    int imageWidth = 0, imageHeight = 0;
    TextPicture::Phase madeAt;
    TextPicture::Phase lastAskedAt;
    CairoSurfacePtr image;
    int layouts = 0;
};

}  // namespace tollavex
