#include "platform/ui/layout/LayoutGroup.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/layout/LayoutElement.h"

namespace tollavex {

void LayoutGroup::Awake() {
    if (!GetSceneObject().GetComponent<RectTransform>())
        GetSceneObject().AddComponent<RectTransform>();
}

std::vector<RectTransform*> LayoutGroup::GetLayoutChildren() const {
    std::vector<RectTransform*> children;
    for (Transform* child : GetTransform().GetChildren()) {
        SceneObject& object = child->GetSceneObject();
        if (!object.ActiveSelf())
            continue;
        auto* box = object.GetComponent<RectTransform>();
        if (!box)
            continue;
        auto* element = object.GetComponent<LayoutElement>();
        if (element && element->IsEnabled() && element->ignoreLayout)
            continue;
        children.push_back(box);
    }
    return children;
}

void LayoutGroup::Rebuild(const Rect& rect, bool force) {
    std::vector<RectTransform*> children = GetLayoutChildren();
    bool sameChildren = children.size() == lastChildren.size();
    for (size_t i = 0; sameChildren && i < children.size(); ++i)
        sameChildren = lastChildren[i].Get() == children[i];
    bool settingsChanged = TakeSettings();
    bool changed = dirty || settingsChanged || !sameChildren || rect.GetSize() != lastSize ||
                   padding != lastPadding || childAlignment != lastAlignment;
    if (!changed && !force)
        return;

    lastSize = rect.GetSize();
    lastPadding = padding;
    lastAlignment = childAlignment;
    lastChildren.assign(children.begin(), children.end());
    SetLayout(rect, children);
    // Placing the children marks this group again; what it did is up to date.
    dirty = false;
}

float LayoutGroup::GetStartOffset(RectAxis axis, float requiredSpace, const Rect& rect) const {
    bool horizontal = axis == RectAxis::Horizontal;
    float available = horizontal ? rect.width : rect.height;
    float surplus =
        available - requiredSpace - (horizontal ? padding.Horizontal() : padding.Vertical());
    int anchor = static_cast<int>(childAlignment);
    float alignment = (horizontal ? anchor % 3 : anchor / 3) * 0.5f;
    return (horizontal ? padding.left : padding.top) + surplus * alignment;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, RectAxis axis, float position,
                                    float size) {
    child.SetInsetAndSizeFromParentEdge(
        axis == RectAxis::Horizontal ? RectEdge::Left : RectEdge::Top, position, size);
}

}  // namespace tollavex
