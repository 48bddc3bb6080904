#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace tollavex {

class Engine;
class SceneObject;

// Finding what a script names, and where on the screen a finger would touch it.
class TapTarget {
  public:
    TapTarget() = delete;

    // "Scene/Root/Child": the object at Root/Child in the first loaded scene of that name (the
    // scene of objects kept across loads counts too); none when there is no such object.
    static SceneObject* FindByPath(Engine& engine, std::string_view path);

    // Active objects whose enabled text label, or interface text, reads exactly `text` and that
    // are on the screen.
    static std::vector<SceneObject*> FindVisibleLabels(Engine& engine, std::string_view text);

    // The object's centre on the screen (pixels, origin bottom left). An interface object (one
    // with a box under an active canvas): the centre of its box. Any other: the centre of its
    // enabled 2D collider, else of its enabled renderers' bounds (its own, else its active
    // children's), seen through the topmost enabled camera that draws the object's layer onto
    // the screen and has the point inside its viewport. None, with the reason in `whyNot`,
    // when there is nothing to tap or no camera shows it.
    static std::optional<Vector2> ScreenPointOf(Engine& engine, SceneObject& object,
                                                std::string* whyNot);
};

}  // namespace tollavex
