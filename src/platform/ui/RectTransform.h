#pragma once

#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Rect.h"

namespace tollavex {

class Canvas;
class Scene;

enum class RectAxis { Horizontal, Vertical };
enum class RectEdge { Left, Right, Top, Bottom };

// The interface box of a scene object, placed inside its parent's box.
//
// The anchors are fractions of the parent's box (0,0 its lower-left corner, 1,1 its upper
// right); the pivot is a fraction of this box. The box's size is the anchors' span plus
// sizeDelta, and the pivot sits at the anchors' point plus anchoredPosition. The object's
// Transform follows: its localPosition x and y are the pivot's place in the parent's local
// space (units of the canvas), and a move made through localPosition is taken back into
// anchoredPosition. The root of an overlay canvas is driven by the canvas instead: it covers
// the screen, one unit being one reference pixel.
class RectTransform : public Component {
  public:
    Vector2 GetAnchorMin() const { return anchorMin; }
    Vector2 GetAnchorMax() const { return anchorMax; }
    Vector2 GetPivot() const { return pivot; }
    Vector2 GetAnchoredPosition() const { return anchoredPosition + PendingMove(); }
    Vector2 GetSizeDelta() const { return sizeDelta; }
    // The lower-left and upper-right corners relative to their anchors.
    Vector2 GetOffsetMin() const;
    Vector2 GetOffsetMax() const;

    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    // Move one corner and keep the other where it is.
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // The box's size along one axis, anchors kept.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors both ends of one axis to a parent edge: `inset` from it, `size` long.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The box in this object's local space: its pivot at the origin.
    Rect GetRect() const;
    // The parent's box, or an empty one at the origin when the parent has none.
    Rect GetParentRect() const;
    RectTransform* GetParentRectTransform() const;
    // The overlay canvas whose root this object is; none for every other box.
    Canvas* GetDrivingCanvas() const;

    // The box's corners in world space (lower left, upper left, upper right, lower right);
    // for an overlay canvas these are screen pixels. Brings this box and its ancestors'
    // transforms up to date first.
    std::array<Vector3, 4> GetWorldCorners();

    // Writes this box's place into its transform now, against the parent's current box.
    void ApplyToTransform();
    // The same with a parent box already known (the layout pass walks top down); returns
    // this box's rect.
    Rect ApplyToTransform(const Rect& parentRect);

  protected:
    void Awake() override;

  private:
    Rect RectInParent(const Rect& parentRect) const;
    Vector2 LocalPositionInParent(const Rect& parentRect) const;
    // How far localPosition was moved since this box last wrote it.
    Vector2 PendingMove() const;
    void TakeBackTransformMove();
    // After a change: the transform follows, and when the size may have changed the children
    // and the parent's layout do too.
    void Changed(bool sizeMayChange);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};
    // The localPosition x and y this box wrote last.
    Vector2 drivenPosition{};
    bool hasDriven = false;
};

// A new active object with a RectTransform, at the scene's root or under `parent`.
RectTransform& CreateUiObject(Scene& scene, std::string name, Transform* parent = nullptr);

}  // namespace tollavex
