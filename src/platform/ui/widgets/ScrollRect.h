#pragma once

#include <string>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/render/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/PointerHandlers.h"
#include "platform/ui/events/UiEvent.h"

namespace tollavex {

class Scene;

// A scroll view: dragging inside it moves its content (a child of the viewport) along the
// allowed axes; let go, the content glides on and slows down, and when it has been pulled past
// an edge it springs back. Everything moves in frame time, so a fixed frame time repeats a run
// exactly. Positions and velocities are canvas units of the content's parent (the viewport).
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType {
        // The content may be moved anywhere.
        Unrestricted,
        // Past an edge it resists the finger and springs back when let go.
        Elastic,
        // It never leaves the viewport's edges.
        Clamped,
    };

    WeakRef<RectTransform> content;
    // This object's own box when unset.
    WeakRef<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the content takes, roughly, to spring back to an edge.
    float elasticity = 0.1f;
    bool inertia = true;
    // The share of its speed the content keeps after one second of gliding.
    float decelerationRate = 0.135f;
    // Canvas units the content moves for one notch of the wheel.
    float scrollSensitivity = 100;

    // Called with normalizedPosition whenever the content or either box moved or changed size,
    // once per frame at most, after the frame's movement.
    UiEvent<Vector2> onValueChanged;

    Vector2 GetVelocity() const { return velocity; }
    void SetVelocity(Vector2 value) { velocity = value; }
    // Stops the glide and the spring-back where the content is now.
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging; }

    // 0 shows the content's left (bottom) edge, 1 its right (top) edge; content no larger than
    // the viewport reads 0 or 1 by which side of it shows.
    Vector2 GetNormalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float GetHorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    float GetVerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);

    RectTransform* GetViewRect() const;
    // The viewport's box and the content's box, both in the viewport's local space; the
    // content's is grown to the viewport's size where it is smaller (placed by its pivot).
    Rect GetViewBounds();
    Rect GetContentBounds();
    // Puts the content at `position` (its anchored position) on the allowed axes.
    void SetContentAnchoredPosition(Vector2 position);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

  protected:
    void OnDisable() override;
    void LateUpdate() override;

  private:
    bool IsActive() const { return IsActiveAndEnabled() && content; }
    void UpdateBounds();
    // How far the content, moved by `delta`, would have to move back to sit inside the viewport.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetNormalizedPositionOnAxis(float value, int axis);
    // The pointer in the viewport's local space; none when the viewport is collapsed.
    bool LocalCursor(Vector2 screenPoint, Vector2& local) const;

    Vector2 velocity{};
    bool dragging = false;
    bool scrolling = false;
    Vector2 pointerStartLocalCursor{};
    Vector2 contentStartPosition{};
    Rect viewBounds{};
    Rect contentBounds{};
    // What the last value-changed check saw.
    Rect prevViewBounds{};
    Rect prevContentBounds{};
    Vector2 prevPosition{};
    bool hasPrevData = false;
};

// The objects of a scroll view: `root` with a transparent backdrop that takes the pointer, a
// masking "Viewport" filling it and an empty "Content" at the viewport's top-left corner, as
// wide as the viewport.
struct ScrollViewParts {
    RectTransform& root;
    RectTransform& viewport;
    RectTransform& content;
};
ScrollViewParts CreateScrollViewParts(Scene& scene, std::string name, Transform* parent = nullptr);

// A scroll view (or a kind of one) on new scroll view objects under `parent`. Size and place
// its own box.
template <typename T = ScrollRect>
T& CreateScrollView(Scene& scene, std::string name, Transform* parent = nullptr) {
    ScrollViewParts parts = CreateScrollViewParts(scene, std::move(name), parent);
    T& view = parts.root.GetSceneObject().template AddComponent<T>();
    view.content = parts.content;
    view.viewport = parts.viewport;
    return view;
}

}  // namespace tollavex
