#pragma once

namespace tollavex {

class DrawState;
class Texture;

// Something the drawing service draws onto the screen over its cameras every frame: the
// interface overlay. The service asks first what the layer would draw, so that it can keep a
// frame in which nothing changed and skip clearing what the layer covers anyway.
class ScreenLayer {
  public:
    virtual ~ScreenLayer() = default;

    // Adds what decides the layer's pixels this frame to `state`. True when the first thing
    // it draws is opaque and covers all of `screen`.
    virtual bool AddDrawState(const Texture& screen, DrawState& state) = 0;
    virtual void Draw(Texture& screen) = 0;
};

}  // namespace tollavex
