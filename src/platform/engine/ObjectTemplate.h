#pragma once

#include <functional>

namespace tollavex {

class Scene;
class SceneObject;
class Transform;

// An object template (a card design, a list cell): a factory that builds a scene object tree
// inside `scene`, under `parent` when given, and returns its root.
using ObjectTemplate = std::function<SceneObject&(Scene& scene, Transform* parent)>;

}  // namespace tollavex
