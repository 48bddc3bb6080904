#pragma once

#include <functional>

namespace tollavex {

class Button;
class Camera;
class RectTransform;
class Scene;

// What the card and the team editor are framed by: a backdrop camera under the camera of the
// thing being edited, a canvas with its safe area, and the top bar of back, delete, share
// and save.
namespace editor_chrome {

constexpr float TOP_BAR_HEIGHT = 170;

struct Cameras {
    // The main camera: the backdrop only (and the pointer's camera for 2D taps).
    Camera& backdrop;
    // Draws everything else; the editors switch it off while they save.
    Camera& content;
};
Cameras CreateCameras(Scene& scene, const char* contentCameraName);

struct Canvas {
    // Reached by the scene's touch switches.
    RectTransform& canvas;
    // Inside it, clear of notches and system bars.
    RectTransform& safeArea;
};
Canvas CreateCanvas(Scene& scene);

struct Actions {
    std::function<void()> onBack;
    std::function<void()> onDelete;
    std::function<void()> onShare;
    std::function<void()> onSave;
};
struct TopBar {
    Button& back;
    Button& remove;
    Button& share;
    Button& save;
};
TopBar CreateTopBar(Scene& scene, RectTransform& safeArea, Actions actions);

}  // namespace editor_chrome
}  // namespace tollavex
