#pragma once

namespace tollavex {

class Scene;
class SceneObject;
class Transform;

// The look of the loading overlay: its own canvas above every other interface, a full-screen
// backdrop that dims the app and takes every tap meant for what lies below, and a turning
// spinner in the middle. Built inactive; Loading shows and hides it.
class LoadingOverlayView {
  public:
    LoadingOverlayView() = delete;

    // Draws and takes the pointer above every other canvas.
    static constexpr int SORTING_ORDER = 1000;
    static constexpr float BACKDROP_ALPHA = 0.6f;
    // Canvas units of the 1080 x 1920 reference screen.
    static constexpr float SPINNER_SIZE = 180;

    // The overlay's root object (named "LoadingOverlay") in `scene`, under `parent` when given.
    static SceneObject& Build(Scene& scene, Transform* parent = nullptr);
};

}  // namespace tollavex
