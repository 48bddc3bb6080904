#pragma once

#include <pango/pango.h>

#include <string_view>

namespace tollavex {

// The Pango context the text drawing shapes with, one per thread. Pango's cairo font map
// is per thread and a PangoContext must not be shared between threads, so each thread
// gets its own on first use; the drawing itself runs on the main thread.
class TextContext {
  public:
    // Set up for pictures: no hinting, unhinted metrics, fractional glyph positions and
    // grey anti-aliasing, so that text scales smoothly and shows no colour fringes.
    // Layouts made from it measure in user-space pixels whatever the target's transform.
    static PangoContext* ForThisThread();

    // True the first time this thread sees `text` here, so a fault in one label is
    // logged once rather than every frame. Remembers a bounded number of texts.
    static bool FirstSighting(std::string_view text);
};

}  // namespace tollavex
