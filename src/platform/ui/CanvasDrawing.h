#pragma once

namespace tollavex {

class Canvas;
class DrawState;
class Texture;

// Draws one canvas tree onto a picture that stands for the screen it covers.
class CanvasDrawing {
  public:
    CanvasDrawing() = delete;

    // Brings the canvas's layout up to date, then draws its graphics in hierarchy order over
    // what `screen` holds. False when cairo failed (the picture may be partly drawn).
    static bool Draw(Canvas& canvas, Texture& screen);
    // Brings the layout up to date and adds what Draw would draw to `state` (see DrawState).
    // True when the first graphic drawn covers all of `screen` opaquely.
    static bool AddDrawState(Canvas& canvas, const Texture& screen, DrawState& state);
};

}  // namespace tollavex
