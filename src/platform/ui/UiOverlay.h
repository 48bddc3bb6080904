#pragma once

#include "platform/render/ScreenLayer.h"

namespace tollavex {

class Engine;

// The interface's drawing service: the drawing service's screen layer, so at the frame's
// render point, after the cameras, it draws every root canvas onto the screen surface, lowest
// sorting order first. Construct it after the engine's Graphics and destroy it before both;
// at most one per engine.
class UiOverlay : public ScreenLayer {
  public:
    explicit UiOverlay(Engine& engine);
    ~UiOverlay();
    UiOverlay(const UiOverlay&) = delete;
    UiOverlay& operator=(const UiOverlay&) = delete;

    static UiOverlay* Find(const Engine& engine);

    bool AddDrawState(const Texture& screen, DrawState& state) override;
    // Every root canvas now, onto `screen`.
    void Draw(Texture& screen) override;

  private:
    Engine& engine;
    bool registered = false;
    bool reportedFailure = false;
};

}  // namespace tollavex
