#include "input/widgets/ScrollRectSnapper.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace tollavex {

RectTransform* ScrollRectSnapper::GetContent() const {
    if (RectTransform* content = contentRectTransform.Get())
        return content;
    ScrollRect* view = scrollRect.Get();
    return view ? view->content.Get() : nullptr;
}

void ScrollRectSnapper::SnapTo(int index, bool isInstantSnap) {
    RectTransform* content = GetContent();
    if (!content || index < 0 ||
        static_cast<size_t>(index) >= content->GetTransform().GetChildCount())
        return;
    Index = index;
    SnapToChild(index, isInstantSnap);
}

void ScrollRectSnapper::SnapToChild(int index, bool isInstantSnap) {
    RectTransform* content = GetContent();
    // Children placed by a layout group only know their place after a pass.
    Canvas::ForceUpdateCanvases(GetEngine());
    ScrollRect* view = scrollRect.Get();
    Vector3 viewportPosition{};
    if (view && view->viewport)
        viewportPosition = view->viewport->GetTransform().localPosition;
    Vector3 childPosition =
        content->GetTransform().GetChild(static_cast<size_t>(index))->localPosition;
    snapPosition = {-(viewportPosition.x + childPosition.x),
                    -(viewportPosition.y + childPosition.y)};
    // The scroll view's own glide would carry the content off the target.
    if (view)
        view->StopMovement();
    if (isInstantSnap) {
        ExecuteSnap = false;
        PlaceContent(snapPosition);
        return;
    }
    const Vector3& now = content->GetTransform().localPosition;
    contentRectInitPosition = {now.x, now.y};
    timeElapsed = 0;
    ExecuteSnap = true;
}

void ScrollRectSnapper::SnapToClosest() {
    RectTransform* content = GetContent();
    ScrollRect* view = scrollRect.Get();
    if (!content || !view)
        return;
    Canvas::ForceUpdateCanvases(GetEngine());
    Vector3 center = view->GetTransform().GetPosition();
    double best = 2147483648.0;
    int closest = -1;
    const auto& children = content->GetTransform().GetChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        Vector3 p = children[i]->GetPosition();
        double distance =
            std::hypot(static_cast<double>(p.x) - center.x, static_cast<double>(p.y) - center.y);
        if (distance < best) {
            best = distance;
            closest = static_cast<int>(i);
        }
    }
    SnapTo(closest, false);
}

void ScrollRectSnapper::PlaceContent(Vector2 position) {
    if (RectTransform* content = GetContent())
        content->GetTransform().localPosition = {position.x, position.y, 0};
}

void ScrollRectSnapper::Update() {
    if (!ExecuteSnap)
        return;
    if (!GetContent()) {
        ExecuteSnap = false;
        return;
    }
    if (timeElapsed < lerpDurationS) {
        float t = std::clamp(timeElapsed / lerpDurationS, 0.0f, 1.0f);
        PlaceContent(contentRectInitPosition + (snapPosition - contentRectInitPosition) * t);
        timeElapsed += static_cast<float>(GetEngine().Time().deltaTime);
        if (ScrollRect* view = scrollRect.Get())
            view->StopMovement();
        return;
    }
    PlaceContent(snapPosition);
    ExecuteSnap = false;
    OnSnappedEvent.Invoke(*this);
}

}  // namespace tollavex
