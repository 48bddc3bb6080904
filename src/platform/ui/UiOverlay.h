#pragma once

namespace tollavex {

class Engine;

// The interface's drawing service: at the frame's render point, after the drawing service
// has drawn the cameras, it draws every root canvas onto the screen surface, lowest sorting
// order first. Construct it after the engine's Graphics (render hooks run in the order they
// were added) and destroy it before the engine; at most one per engine.
class UiOverlay {
  public:
    explicit UiOverlay(Engine& engine);
    ~UiOverlay();
    UiOverlay(const UiOverlay&) = delete;
    UiOverlay& operator=(const UiOverlay&) = delete;

    static UiOverlay* Find(const Engine& engine);

    // Every root canvas now, onto the drawing service's screen; nothing without one.
    void DrawCanvases();

  private:
    Engine& engine;
    int hookId = 0;
    bool reportedFailure = false;
};

}  // namespace tollavex
