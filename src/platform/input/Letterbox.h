#pragma once

#include "platform/engine/Math.h"

namespace tollavex {

// A rectangle of window pixels, origin at the top left as the windowing system counts.
struct WindowPixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowPixelRect&, const WindowPixelRect&) = default;
};

// How the screen surface sits in a window: scaled to fit the window's drawable pixels with its
// aspect kept, centred, with bars on the two sides that are left over.
//
// Windows report pointer positions in their own units, which on a HiDPI display are fewer
// than the drawable pixels; the window size and the drawable size together give that ratio.
class Letterbox {
  public:
    // Sizes below one are taken as one (a minimised window reports zero).
    Letterbox(int surfaceWidth, int surfaceHeight, int drawableWidth, int drawableHeight,
              int windowWidth, int windowHeight);

    // Where the surface is drawn, in drawable pixels.
    WindowPixelRect GetDestination() const { return destination; }

    // The centre of window point (x, y) in screen-surface pixels with the origin at the bottom
    // left. Points on the bars map outside 0..width and 0..height; they are not clamped, so a
    // press there hits nothing rather than the edge of the picture.
    Vector2 WindowToScreenPoint(int windowX, int windowY) const;

  private:
    int surfaceWidth;
    int surfaceHeight;
    double drawablePerWindowX;
    double drawablePerWindowY;
    WindowPixelRect destination;
};

}  // namespace tollavex
