#include "platform/ui/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/events/PointerEventData.h"

namespace tollavex {

namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Min(const Rect& r, int axis) {
    return axis == 0 ? r.XMin() : r.YMin();
}
float Size(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

// A critically damped spring towards `target`; `speed` carries over between frames.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * deltaTime;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot.
    if ((target - current > 0) == (output > target)) {
        output = target;
        speed = 0;
    }
    return output;
}

// How far an edge gives when the finger pulls `overStretching` past it: less and less, never
// more than the viewport's size.
float RubberDelta(float overStretching, float viewSize) {
    if (!(viewSize > 0))
        return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::GetViewRect() const {
    if (RectTransform* view = viewport.Get())
        return view;
    return GetSceneObject().GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = GetViewRect();
    RectTransform* box = content.Get();
    viewBounds = view ? view->GetRect() : Rect{};
    if (!view || !box) {
        contentBounds = {};
        return;
    }
    auto corners = box->GetWorldCorners();
    const Transform& viewTransform = view->GetTransform();
    float inf = std::numeric_limits<float>::infinity();
    float xMin = inf, yMin = inf, xMax = -inf, yMax = -inf;
    for (const Vector3& corner : corners) {
        Vector3 local = viewTransform.InverseTransformPoint(corner);
        xMin = std::min(xMin, local.x);
        yMin = std::min(yMin, local.y);
        xMax = std::max(xMax, local.x);
        yMax = std::max(yMax, local.y);
    }
    contentBounds = Rect::MinMax(xMin, yMin, xMax, yMax);

    // Content smaller than the viewport is treated as filling it, the extra space placed by the
    // content's pivot, so it rests against its pivot's side instead of floating about.
    Vector2 pivot = box->GetPivot();
    if (contentBounds.width < viewBounds.width) {
        float excess = viewBounds.width - contentBounds.width;
        contentBounds.x -= excess * pivot.x;
        contentBounds.width = viewBounds.width;
    }
    if (contentBounds.height < viewBounds.height) {
        float excess = viewBounds.height - contentBounds.height;
        contentBounds.y -= excess * pivot.y;
        contentBounds.height = viewBounds.height;
    }
}

Rect ScrollRect::GetViewBounds() {
    UpdateBounds();
    return viewBounds;
}

Rect ScrollRect::GetContentBounds() {
    UpdateBounds();
    return contentBounds;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted)
        return offset;
    if (horizontal) {
        float minOffset = viewBounds.XMin() - (contentBounds.XMin() + delta.x);
        float maxOffset = viewBounds.XMax() - (contentBounds.XMax() + delta.x);
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = viewBounds.YMin() - (contentBounds.YMin() + delta.y);
        float maxOffset = viewBounds.YMax() - (contentBounds.YMax() + delta.y);
        // The top edge wins: a list rests against its top.
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* box = content.Get();
    if (!box)
        return;
    Vector2 current = box->GetAnchoredPosition();
    if (!horizontal)
        position.x = current.x;
    if (!vertical)
        position.y = current.y;
    if (position == current)
        return;
    box->SetAnchoredPosition(position);
    UpdateBounds();
}

bool ScrollRect::LocalCursor(Vector2 screenPoint, Vector2& local) const {
    RectTransform* view = GetViewRect();
    if (!view)
        return false;
    auto point = RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, screenPoint);
    if (!point)
        return false;
    local = *point;
    return true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!IsActive())
        return;
    UpdateBounds();
    if (!LocalCursor(eventData.position, pointerStartLocalCursor))
        return;
    contentStartPosition = content->GetAnchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging || !IsActive())
        return;
    Vector2 cursor;
    if (!LocalCursor(eventData.position, cursor))
        return;
    UpdateBounds();
    Vector2 position = contentStartPosition + (cursor - pointerStartLocalCursor);
    Vector2 offset = CalculateOffset(position - content->GetAnchoredPosition());
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, viewBounds.width);
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive())
        return;
    UpdateBounds();
    // Wheel up (y above 0) brings what is above into view, so the content moves down.
    Vector2 delta{-eventData.scrollDelta.x, -eventData.scrollDelta.y};
    // A wheel on the other axis still scrolls a view that moves one way only.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y))
            delta.y = -delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x))
            delta.x = -delta.y;
        delta.y = 0;
    }
    scrolling = true;
    Vector2 position = content->GetAnchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped)
        position = position + CalculateOffset(position - content->GetAnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    dragging = false;
    scrolling = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    if (!content)
        return;
    UpdateBounds();
    float deltaTime = static_cast<float>(GetEngine().Time().deltaTime);
    Vector2 offset = CalculateOffset({});
    if (!dragging && deltaTime > 0 && (offset != Vector2{} || velocity != Vector2{})) {
        Vector2 position = content->GetAnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity, axis);
                float smoothTime = scrolling ? elasticity * 3 : elasticity;
                At(position, axis) =
                    SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed,
                               smoothTime, deltaTime);
                if (std::abs(speed) < 1)
                    speed = 0;
                At(velocity, axis) = speed;
            } else if (inertia) {
                At(velocity, axis) *= std::pow(decelerationRate, deltaTime);
                if (std::abs(At(velocity, axis)) < 1)
                    At(velocity, axis) = 0;
                At(position, axis) += At(velocity, axis) * deltaTime;
            } else {
                At(velocity, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vector2 clamp = CalculateOffset(position - content->GetAnchoredPosition());
            position = position + clamp;
            // Against an edge the glide is over.
            if (clamp.x != 0)
                velocity.x = 0;
            if (clamp.y != 0)
                velocity.y = 0;
        }
        SetContentAnchoredPosition(position);
    }

    if (dragging && inertia && deltaTime > 0) {
        Vector2 moved = content->GetAnchoredPosition() - prevPosition;
        Vector2 newVelocity{moved.x / deltaTime, moved.y / deltaTime};
        float t = std::min(1.0f, deltaTime * 10);
        velocity = velocity + (newVelocity - velocity) * t;
    }

    Vector2 position = content->GetAnchoredPosition();
    if (!hasPrevData || viewBounds != prevViewBounds || contentBounds != prevContentBounds ||
        position != prevPosition) {
        prevViewBounds = viewBounds;
        prevContentBounds = contentBounds;
        prevPosition = position;
        bool first = !hasPrevData;
        hasPrevData = true;
        if (!first)
            onValueChanged.Invoke(GetNormalizedPosition());
    }
    scrolling = false;
}

float ScrollRect::GetHorizontalNormalizedPosition() {
    UpdateBounds();
    float hidden = contentBounds.width - viewBounds.width;
    if (hidden <= 0.001f)
        return viewBounds.XMin() > contentBounds.XMin() ? 1.0f : 0.0f;
    return (viewBounds.XMin() - contentBounds.XMin()) / hidden;
}

float ScrollRect::GetVerticalNormalizedPosition() {
    UpdateBounds();
    float hidden = contentBounds.height - viewBounds.height;
    if (hidden <= 0.001f)
        return viewBounds.YMin() > contentBounds.YMin() ? 1.0f : 0.0f;
    return (viewBounds.YMin() - contentBounds.YMin()) / hidden;
}

Vector2 ScrollRect::GetNormalizedPosition() {
    return {GetHorizontalNormalizedPosition(), GetVerticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPositionOnAxis(value, 0);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPositionOnAxis(value, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* box = content.Get();
    if (!box || !std::isfinite(value))
        return;
    UpdateBounds();
    float hidden = Size(contentBounds, axis) - Size(viewBounds, axis);
    float wantedMin = Min(viewBounds, axis) - value * hidden;
    float shift = wantedMin - Min(contentBounds, axis);
    if (std::abs(shift) <= 0.01f)
        return;
    Vector2 position = box->GetAnchoredPosition();
    At(position, axis) += shift;
    box->SetAnchoredPosition(position);
    At(velocity, axis) = 0;
    UpdateBounds();
}

ScrollViewParts CreateScrollViewParts(Scene& scene, std::string name, Transform* parent) {
    RectTransform& root = CreateUiObject(scene, std::move(name), parent);
    // Invisible, but it takes the pointer between and around the cells.
    Image& backdrop = root.GetSceneObject().AddComponent<Image>();
    backdrop.color = Color{1, 1, 1, 0};

    RectTransform& viewport = CreateUiObject(scene, "Viewport", &root.GetTransform());
    viewport.SetAnchors({0, 0}, {1, 1});
    viewport.SetPivot({0, 1});
    viewport.SetSizeDelta({0, 0});
    viewport.SetAnchoredPosition({0, 0});
    viewport.GetSceneObject().AddComponent<RectMask>();

    RectTransform& content = CreateUiObject(scene, "Content", &viewport.GetTransform());
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0, 1});
    content.SetSizeDelta({0, 0});
    content.SetAnchoredPosition({0, 0});
    return {root, viewport, content};
}

}  // namespace tollavex
