#pragma once

namespace tollavex {

class Canvas;
class Texture;

// Draws one canvas tree onto a picture that stands for the screen it covers.
class CanvasDrawing {
  public:
    CanvasDrawing() = delete;

    // Brings the canvas's layout up to date, then draws its graphics in hierarchy order over
    // what `screen` holds. False when cairo failed (the picture may be partly drawn).
    static bool Draw(Canvas& canvas, Texture& screen);
};

}  // namespace tollavex
