#include "platform/ui/CanvasTraversal.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace tollavex {

namespace {

struct Walk {
    const std::function<void(const GraphicVisit&)>& visit;
    std::vector<RectTransform*> masks;

    void Visit(SceneObject& object, float alpha, bool blocks) {
        for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled())
                continue;
            float groupAlpha = std::clamp(group->alpha, 0.0f, 1.0f);
            alpha = group->ignoreParentGroups ? groupAlpha : alpha * groupAlpha;
            blocks =
                group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
        }
        for (Graphic* graphic : object.GetComponents<Graphic>())
            if (graphic->IsActiveAndEnabled())
                visit({*graphic, alpha, blocks, masks});

        RectTransform* mask = nullptr;
        if (auto* m = object.GetComponent<RectMask>(); m && m->IsActiveAndEnabled())
            mask = object.GetComponent<RectTransform>();
        if (mask)
            masks.push_back(mask);
        for (Transform* child : object.GetTransform().GetChildren())
            if (child->GetSceneObject().ActiveSelf())
                Visit(child->GetSceneObject(), alpha, blocks);
        if (mask)
            masks.pop_back();
    }
};

}  // namespace

void VisitCanvasGraphics(SceneObject& root, const std::function<void(const GraphicVisit&)>& visit) {
    if (!root.ActiveInHierarchy())
        return;
    // Groups above the root still count.
    Transform* parent = root.GetTransform().GetParent();
    float alpha = parent ? CanvasGroup::GetAlphaInHierarchy(parent->GetSceneObject()) : 1.0f;
    bool blocks = parent ? CanvasGroup::BlocksRaycastsInHierarchy(parent->GetSceneObject()) : true;
    Walk walk{visit, {}};
    walk.Visit(root, alpha, blocks);
}

}  // namespace tollavex
