#pragma once

namespace tollavex {

class Camera;
class Engine;

// The camera that shows the world on the screen: of the enabled cameras on active objects
// that draw to the screen (no target texture), the one drawn first (lowest depth; the kept
// scene, then the loaded scenes in load order, among equals). None when there is no such camera.
Camera* FindMainCamera(Engine& engine);

}  // namespace tollavex
