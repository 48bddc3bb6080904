#include "input/widgets/UIMatchSize.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/layout/LayoutRebuilder.h"

namespace tollavex {

void UIMatchSize::Awake() {
    if (!rectTransform)
        rectTransform = GetSceneObject().GetComponent<RectTransform>();
}

void UIMatchSize::Update() {
    Match();
}

void UIMatchSize::Match() {
    RectTransform* own = rectTransform.Get();
    RectTransform* target = targetRectTransform.Get();
    if (!own || !target || !(executeWidth || executeHeight))
        return;
    const Rect size = target->GetRect();
    if (executeWidth)
        own->SetSizeWithCurrentAnchors(RectAxis::Horizontal, size.width);
    if (executeHeight)
        own->SetSizeWithCurrentAnchors(RectAxis::Vertical, size.height);
    if (RectTransform* parent = own->GetParentRectTransform())
        LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
}

}  // namespace tollavex
