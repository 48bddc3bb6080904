#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"

namespace tollavex {

namespace {

// Calls `visit` for every enabled group from `object` upward, stopping after one that
// ignores its parents.
template <typename Visit>
void ForEachGroupUpward(const SceneObject& object, Visit visit) {
    for (const Transform* t = &object.GetTransform(); t; t = t->GetParent()) {
        bool stop = false;
        for (const CanvasGroup* group : t->GetSceneObject().GetComponents<CanvasGroup>()) {
            if (!group->IsEnabled())
                continue;
            visit(*group);
            stop = stop || group->ignoreParentGroups;
        }
        if (stop)
            return;
    }
}

}  // namespace

float CanvasGroup::GetAlphaInHierarchy(const SceneObject& object) {
    float alpha = 1;
    ForEachGroupUpward(object,
                       [&](const CanvasGroup& g) { alpha *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return alpha;
}

bool CanvasGroup::IsInteractableInHierarchy(const SceneObject& object) {
    bool interactable = true;
    ForEachGroupUpward(
        object, [&](const CanvasGroup& g) { interactable = interactable && g.interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsInHierarchy(const SceneObject& object) {
    bool blocks = true;
    ForEachGroupUpward(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

}  // namespace tollavex
