#pragma once

#include <vector>

namespace tollavex {

class Camera;
class CameraView;
class DrawState;
class Engine;
class Renderer;
class SpriteMask;
class Texture;

// One batch of camera renders over the scenes of an engine as they are now: the loaded scenes
// and the kept scene are searched once for cameras, renderers and masks.
class RenderPipeline {
  public:
    explicit RenderPipeline(Engine& engine);

    // Enabled cameras on active objects, lowest depth first (scene order among equals).
    const std::vector<Camera*>& GetCameras() const { return cameras; }

    // Clears the camera's pixel rectangle as its clear flags say and draws what it sees, into
    // its target or else onto `screen` (a camera without either draws nothing).
    void Render(Camera& camera, Texture* screen);
    // Adds what decides the pixels Render would draw for the camera (see DrawState).
    void AddDrawState(const Camera& camera, const Texture* screen, DrawState& state) const;

  private:
    // What the camera sees, in drawing order, and the masks that may clip it.
    struct Seen {
        std::vector<const Renderer*> renderers;
        std::vector<const SpriteMask*> masks;
    };
    Seen Collect(const Camera& camera, const CameraView& view) const;

    std::vector<Camera*> cameras;
    std::vector<Renderer*> renderers;
    std::vector<const SpriteMask*> masks;
};

}  // namespace tollavex
