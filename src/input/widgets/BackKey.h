#pragma once

namespace tollavex {

class Engine;

// The phone's back button as the desktop has it: Escape. The editors go back with it, but
// Escape is the dialog's while one is open, and it ends the edit of a field rather than the
// editor (the field lets go of it in the frame it was pressed, so that frame still counts as
// the field's).
class BackKey {
  public:
    // Call once a frame; true when this frame's Escape is the scene's.
    bool WasPressed(Engine& engine);

  private:
    bool fieldFocusedLastFrame = false;
};

}  // namespace tollavex
