#pragma once

#include <memory>

#include "platform/engine/SceneObject.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class Camera;
class RenderTarget;
class Texture;

// Photographs what lies inside a card frame into a picture a fixed number of pixels high
// (transparent where nothing is drawn), the way a card's PNG files are made.
class CardFrameCamera {
  public:
    static constexpr int PICTURE_HEIGHT = 1024;

    // A camera object in the frame's scene, fitted to the frame's measured rectangle.
    explicit CardFrameCamera(SceneObject& frame, int pictureHeight = PICTURE_HEIGHT);
    ~CardFrameCamera();
    CardFrameCamera(const CardFrameCamera&) = delete;
    CardFrameCamera& operator=(const CardFrameCamera&) = delete;

    // Renders once and reads the whole target back; none when the frame measures nothing.
    // Editing controls on the cards (the add-picture badge) are never in the picture.
    std::shared_ptr<Texture> Capture();
    Camera* GetCamera() const { return camera.Get(); }

  private:
    WeakRef<SceneObject> frame;
    WeakRef<SceneObject> cameraObject;
    WeakRef<Camera> camera;
    std::shared_ptr<RenderTarget> target;
    int pictureHeight;
};

}  // namespace tollavex
