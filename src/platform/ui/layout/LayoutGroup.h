#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"
#include "platform/render/Rect.h"
#include "platform/ui/RectTransform.h"

namespace tollavex {

// Space kept free inside a box's edges, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// Where content smaller than its box sits in it.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Places the active children of its object (those with a RectTransform and no ignoreLayout)
// inside its box. It runs in the canvas's pass when its settings, its box's size or its set of
// children changed since the last run, or when marked dirty; children it places are anchored
// to the box's upper-left corner.
class LayoutGroup : public Component {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void SetDirty() { dirty = true; }
    // Lays the children out inside `rect` (this object's box) when needed, or always with
    // `force`.
    void Rebuild(const Rect& rect, bool force);

    // The children this group places, in sibling order.
    std::vector<RectTransform*> GetLayoutChildren() const;

  protected:
    void Awake() override;

    virtual void SetLayout(const Rect& rect, const std::vector<RectTransform*>& children) = 0;
    // True when the subclass's own settings differ from those of the last run (and remembers
    // the new ones).
    virtual bool TakeSettings() = 0;

    // Where content `requiredSpace` long (without padding) starts along an axis, measured
    // from the box's left or top edge, after padding and the child alignment.
    float GetStartOffset(RectAxis axis, float requiredSpace, const Rect& rect) const;
    // Puts a child `position` from the box's left (or top) edge, `size` long.
    static void SetChildAlongAxis(RectTransform& child, RectAxis axis, float position, float size);

  private:
    bool dirty = true;
    Vector2 lastSize{-1, -1};
    RectOffset lastPadding;
    TextAnchor lastAlignment = TextAnchor::UpperLeft;
    std::vector<WeakRef<RectTransform>> lastChildren;
};

}  // namespace tollavex
