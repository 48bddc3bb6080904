#include "platform/ui/layout/LayoutRebuilder.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace tollavex {

namespace {

void Visit(SceneObject& object, const Rect& parentRect, bool force) {
    Rect rect{};
    if (auto* box = object.GetComponent<RectTransform>())
        rect = box->ApplyToTransform(parentRect);
    for (LayoutGroup* group : object.GetComponents<LayoutGroup>())
        if (group->IsActiveAndEnabled())
            group->Rebuild(rect, force);
    for (Transform* child : object.GetTransform().GetChildren())
        if (child->GetSceneObject().ActiveSelf())
            Visit(child->GetSceneObject(), rect, force);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    UpdateLayout(rect, true);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    Transform* parent = rect.GetTransform().GetParent();
    if (!parent)
        return;
    for (LayoutGroup* group : parent->GetSceneObject().GetComponents<LayoutGroup>())
        group->SetDirty();
}

void LayoutRebuilder::UpdateLayout(RectTransform& root, bool force) {
    SceneObject& object = root.GetSceneObject();
    if (!object.ActiveInHierarchy())
        return;
    Visit(object, root.GetParentRect(), force);
}

}  // namespace tollavex
