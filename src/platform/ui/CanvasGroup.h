#pragma once

#include "platform/engine/Component.h"

namespace tollavex {

class SceneObject;

// Settings for a whole subtree of an interface: its alpha multiplies the alpha of every
// graphic below (groups above multiply in too, unless ignoreParentGroups), interactable off
// makes the controls below refuse input, blocksRaycasts off lets raycasts pass through the
// graphics below.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the enabled groups on `object` and above make of it.
    static float GetAlphaInHierarchy(const SceneObject& object);
    static bool IsInteractableInHierarchy(const SceneObject& object);
    static bool BlocksRaycastsInHierarchy(const SceneObject& object);
};

}  // namespace tollavex
