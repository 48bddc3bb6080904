#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/layout/LayoutRebuilder.h"

namespace tollavex {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
constexpr Vector2 kOne{1, 1};

float& Along(Vector2& v, RectAxis axis) {
    return axis == RectAxis::Horizontal ? v.x : v.y;
}

// Every box below `transform` follows its parent's box, which is `rect`.
void ApplyToChildren(const Transform& transform, const Rect& rect) {
    for (Transform* child : transform.GetChildren()) {
        auto* box = child->GetSceneObject().GetComponent<RectTransform>();
        if (box) {
            ApplyToChildren(*child, box->ApplyToTransform(rect));
        } else {
            ApplyToChildren(*child, Rect{});
        }
    }
}

}  // namespace

void RectTransform::Awake() {
    ApplyToTransform();
}

Vector2 RectTransform::GetOffsetMin() const {
    return GetAnchoredPosition() - Mul(sizeDelta, pivot);
}
Vector2 RectTransform::GetOffsetMax() const {
    return GetAnchoredPosition() + Mul(sizeDelta, kOne - pivot);
}

void RectTransform::SetAnchorMin(Vector2 value) {
    SetAnchors(value, anchorMax);
}
void RectTransform::SetAnchorMax(Vector2 value) {
    SetAnchors(anchorMin, value);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin && max == anchorMax)
        return;
    TakeBackTransformMove();
    anchorMin = min;
    anchorMax = max;
    Changed(true);
}

void RectTransform::SetPivot(Vector2 value) {
    if (value == pivot)
        return;
    TakeBackTransformMove();
    pivot = value;
    Changed(true);
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    TakeBackTransformMove();
    if (value == anchoredPosition)
        return;
    anchoredPosition = value;
    Changed(false);
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value == sizeDelta)
        return;
    TakeBackTransformMove();
    sizeDelta = value;
    Changed(true);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    TakeBackTransformMove();
    Vector2 shift = value - GetOffsetMin();
    if (shift == Vector2{})
        return;
    sizeDelta = sizeDelta - shift;
    anchoredPosition = anchoredPosition + Mul(shift, kOne - pivot);
    Changed(true);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    TakeBackTransformMove();
    Vector2 shift = value - GetOffsetMax();
    if (shift == Vector2{})
        return;
    sizeDelta = sizeDelta + shift;
    anchoredPosition = anchoredPosition + Mul(shift, pivot);
    Changed(true);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    Vector2 parentSize = GetParentRect().GetSize();
    Vector2 delta = sizeDelta;
    Along(delta, axis) =
        size - Along(parentSize, axis) * (Along(anchorMax, axis) - Along(anchorMin, axis));
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    RectAxis axis = edge == RectEdge::Left || edge == RectEdge::Right ? RectAxis::Horizontal
                                                                      : RectAxis::Vertical;
    bool fromFar = edge == RectEdge::Right || edge == RectEdge::Top;
    TakeBackTransformMove();
    Vector2 newMin = anchorMin, newMax = anchorMax, newSize = sizeDelta,
            newPosition = anchoredPosition;
    Along(newMin, axis) = Along(newMax, axis) = fromFar ? 1.0f : 0.0f;
    Along(newSize, axis) = size;
    float p = Along(pivot, axis);
    Along(newPosition, axis) = fromFar ? -inset - size * (1 - p) : inset + size * p;
    if (newMin == anchorMin && newMax == anchorMax && newSize == sizeDelta &&
        newPosition == anchoredPosition)
        return;
    anchorMin = newMin;
    anchorMax = newMax;
    sizeDelta = newSize;
    anchoredPosition = newPosition;
    Changed(true);
}

Rect RectTransform::RectInParent(const Rect& parentRect) const {
    Vector2 size = Mul(anchorMax - anchorMin, parentRect.GetSize()) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::LocalPositionInParent(const Rect& parentRect) const {
    Vector2 origin{parentRect.x, parentRect.y}, size = parentRect.GetSize();
    Vector2 low = origin + Mul(anchorMin, size), high = origin + Mul(anchorMax, size);
    return Lerp(low, high, pivot) + anchoredPosition;
}

Rect RectTransform::GetRect() const {
    if (Canvas* canvas = GetDrivingCanvas()) {
        Vector2 size = canvas->GetCanvasSize();
        return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    }
    return RectInParent(GetParentRect());
}

RectTransform* RectTransform::GetParentRectTransform() const {
    Transform* parent = GetTransform().GetParent();
    return parent ? parent->GetSceneObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::GetParentRect() const {
    RectTransform* parent = GetParentRectTransform();
    return parent ? parent->GetRect() : Rect{};
}

Canvas* RectTransform::GetDrivingCanvas() const {
    Canvas* canvas = GetSceneObject().GetComponent<Canvas>();
    return canvas && canvas->IsEnabled() && canvas->IsRootCanvas() ? canvas : nullptr;
}

Vector2 RectTransform::PendingMove() const {
    if (!hasDriven)
        return {};
    const Vector3& p = GetTransform().localPosition;
    return Vector2{p.x, p.y} - drivenPosition;
}

void RectTransform::TakeBackTransformMove() {
    anchoredPosition = anchoredPosition + PendingMove();
    const Vector3& p = GetTransform().localPosition;
    drivenPosition = {p.x, p.y};
}

void RectTransform::ApplyToTransform() {
    ApplyToTransform(GetParentRect());
}

Rect RectTransform::ApplyToTransform(const Rect& parentRect) {
    Transform& transform = GetTransform();
    Rect rect;
    if (Canvas* canvas = GetDrivingCanvas()) {
        Vector2 screen = canvas->GetScreenSize();
        float scale = canvas->GetScaleFactor();
        transform.localPosition.x = pivot.x * screen.x;
        transform.localPosition.y = pivot.y * screen.y;
        transform.localScale = {scale, scale, 1};
        Vector2 size{screen.x / scale, screen.y / scale};
        rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    } else {
        TakeBackTransformMove();
        Vector2 place = LocalPositionInParent(parentRect);
        transform.localPosition.x = place.x;
        transform.localPosition.y = place.y;
        rect = RectInParent(parentRect);
    }
    drivenPosition = {transform.localPosition.x, transform.localPosition.y};
    hasDriven = true;
    return rect;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    // Top down, so each box is placed against a parent that is already up to date.
    std::vector<RectTransform*> chain;
    for (RectTransform* box = this; box; box = box->GetParentRectTransform())
        chain.push_back(box);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->ApplyToTransform();

    Rect r = GetRect();
    const Transform& transform = GetTransform();
    return {transform.TransformPoint({r.XMin(), r.YMin(), 0}),
            transform.TransformPoint({r.XMin(), r.YMax(), 0}),
            transform.TransformPoint({r.XMax(), r.YMax(), 0}),
            transform.TransformPoint({r.XMax(), r.YMin(), 0})};
}

void RectTransform::Changed(bool sizeMayChange) {
    Rect rect = ApplyToTransform(GetParentRect());
    if (!sizeMayChange)
        return;
    ApplyToChildren(GetTransform(), rect);
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

RectTransform& CreateUiObject(Scene& scene, std::string name, Transform* parent) {
    SceneObject& object = scene.CreateObject(std::move(name), parent);
    return object.AddComponent<RectTransform>();
}

}  // namespace tollavex
