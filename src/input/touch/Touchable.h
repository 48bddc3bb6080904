#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class Camera;
class Collider2D;
class SpriteRenderer;
class TextLabel;

// Pointer input for a 2D scene object (not an interface element). The area is the collider,
// else the sprite, else the text; events are the press, hold, release and hover of the
// pointer in world coordinates of the reference camera.
class Touchable : public Component {
  public:
    using CallBack = std::function<void(Touchable&)>;

    WeakRef<SpriteRenderer> spriteRenderer;
    WeakRef<TextLabel> tmpText;
    WeakRef<Collider2D> objCollider2D;
    // The main camera when unset.
    WeakRef<Camera> referenceCamera;
    bool autoAssignReferences = false;
    bool inputEnabled = true;
    bool autoComputeMouseWorldPosition = false;
    bool requireClickInside = true;
    bool followMouse = false;
    bool followMouseRestriced = false;
    float minXFollow = 0;
    float minYFollow = 0;
    float maxXFollow = 0;
    float maxYFollow = 0;

    bool Clicked = false;
    bool Hovering = false;
    Vector3 WorldClickPoint{};
    Vector3 MouseWorldPosition{};
    std::vector<WeakRef<SpriteRenderer>> OtherIntersectRenderers;
    Vector3 deltaMouse{};

    CallBack OnClickStartedCallBack;
    CallBack OnClickStartedInsideCallBack;
    CallBack OnClickStartedOutsideCallBack;
    CallBack OnClickHoldingCallBack;
    CallBack OnClickHoldingInsideCallBack;
    CallBack OnClickHoldingOutsideCallBack;
    CallBack OnClickEndedCallBack;
    CallBack OnClickEndedInsideCallBack;
    CallBack OnClickEndedOutsideCallBack;
    CallBack OnHoverStartedCallBack;
    CallBack OnHoverCallBack;
    CallBack OnHoverEndedCallBack;

    bool CheckPointInsideTouchable(float pointX, float pointY) const;
    static bool CheckPointInsideTouchable(float pointX, float pointY,
                                          SpriteRenderer* spriteRenderer, TextLabel* tmpText,
                                          Collider2D* objCollider2D);
    bool CheckPointInsideOtherSpriteRenderers(float pointX, float pointY) const;
    // The pointer's screen position at depth 0 in world coordinates of the reference camera.
    Vector3 GetMouseMorldPosition() const;
    void EnableFollowMouse();
    void DisableFollowMouse();
    void RestrictFollowMouse(float minX, float maxX, float minY, float maxY);
    void UnrestrictFollowMouse();

  protected:
    virtual void OnClickStarted() {}
    virtual void OnClickStartedInside() {}
    virtual void OnClickStartedOutside() {}
    virtual void OnClickHolding() {}
    virtual void OnClickHoldingInside() {}
    virtual void OnClickHoldingOutside() {}
    virtual void OnClickEnded() {}
    virtual void OnClickEndedInside() {}
    virtual void OnClickEndedOutside() {}
    virtual void OnHoverStarted() {}
    virtual void OnHover() {}
    virtual void OnHoverEnded() {}

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

}  // namespace tollavex
