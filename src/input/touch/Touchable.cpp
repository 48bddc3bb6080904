#include "input/touch/Touchable.h"

#include <algorithm>

#include "input/touch/MainCamera.h"
#include "input/touch/TouchUtils.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/InputState.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace tollavex {

namespace {

// Edges count as inside.
bool InsideRectAround(Vector3 centre, const Bounds& bounds, float x, float y) {
    Vector3 half = bounds.GetSize() * 0.5f;
    return x >= centre.x - half.x && x <= centre.x + half.x && y >= centre.y - half.y &&
           y <= centre.y + half.y;
}

// A copy runs, so a callback may replace itself (or its neighbours) while it runs.
void Fire(const Touchable::CallBack& callBack, Touchable& touchable) {
    if (!callBack)
        return;
    Touchable::CallBack running = callBack;
    running(touchable);
}

}  // namespace

bool Touchable::CheckPointInsideTouchable(float pointX, float pointY,
                                          SpriteRenderer* spriteRenderer, TextLabel* tmpText,
                                          Collider2D* objCollider2D) {
    if (objCollider2D)
        return objCollider2D->OverlapPoint({pointX, pointY});
    if (spriteRenderer)
        return InsideRectAround(spriteRenderer->GetTransform().GetPosition(),
                                spriteRenderer->GetBounds(), pointX, pointY);
    if (tmpText)
        return InsideRectAround(tmpText->GetTransform().GetPosition(), tmpText->GetBounds(), pointX,
                                pointY);
    return false;
}

bool Touchable::CheckPointInsideTouchable(float pointX, float pointY) const {
    return CheckPointInsideTouchable(pointX, pointY, spriteRenderer.Get(), tmpText.Get(),
                                     objCollider2D.Get());
}

bool Touchable::CheckPointInsideOtherSpriteRenderers(float pointX, float pointY) const {
    // A renderer destroyed since it was listed no longer narrows the area.
    return std::all_of(OtherIntersectRenderers.begin(), OtherIntersectRenderers.end(),
                       [&](const WeakRef<SpriteRenderer>& other) {
                           SpriteRenderer* renderer = other.Get();
                           return !renderer || CheckPointInsideTouchable(pointX, pointY, renderer,
                                                                         nullptr, nullptr);
                       });
}

Vector3 Touchable::GetMouseMorldPosition() const {
    const InputState* input = InputState::Find(GetEngine());
    Camera* camera = referenceCamera.Get();
    if (!input || !camera)
        return {};
    Vector2 screen = input->GetPointerPosition();
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
}

void Touchable::EnableFollowMouse() {
    followMouse = true;
}

void Touchable::DisableFollowMouse() {
    followMouse = false;
}

void Touchable::RestrictFollowMouse(float minX, float maxX, float minY, float maxY) {
    followMouseRestriced = true;
    minXFollow = minX;
    maxXFollow = maxX;
    minYFollow = minY;
    maxYFollow = maxY;
}

void Touchable::UnrestrictFollowMouse() {
    followMouseRestriced = false;
}

void Touchable::Awake() {
    if (autoAssignReferences) {
        SceneObject& object = GetSceneObject();
        if (!spriteRenderer)
            spriteRenderer = object.GetComponent<SpriteRenderer>();
        if (!tmpText)
            tmpText = object.GetComponent<TextLabel>();
        if (!objCollider2D)
            objCollider2D = object.GetComponent<Collider2D>();
    }
    TouchUtils::AllTouchables.emplace_back(*this);
}

void Touchable::OnDestroy() {
    auto& all = TouchUtils::AllTouchables;
    std::erase_if(all, [this](const WeakRef<Touchable>& entry) {
        Touchable* touchable = entry.Get();
        return !touchable || touchable == this;
    });
}

void Touchable::Update() {
    if (!referenceCamera)
        referenceCamera = FindMainCamera(GetEngine());
    if (autoComputeMouseWorldPosition)
        MouseWorldPosition = GetMouseMorldPosition();

    const InputState* input = InputState::Find(GetEngine());
    if (inputEnabled && input && referenceCamera) {
        const Vector3 worldPoint = GetMouseMorldPosition();
        // Asked again at each step: a dragged object moves under the pointer.
        auto inside = [&] {
            return CheckPointInsideTouchable(worldPoint.x, worldPoint.y) &&
                   CheckPointInsideOtherSpriteRenderers(worldPoint.x, worldPoint.y);
        };

        if (input->IsPointerPressedThisFrame()) {
            WorldClickPoint = worldPoint;
            OnClickStarted();
            Fire(OnClickStartedCallBack, *this);
            if (inside()) {
                OnClickStartedInside();
                Fire(OnClickStartedInsideCallBack, *this);
                if (followMouse) {
                    Vector3 position = GetTransform().GetPosition();
                    deltaMouse = {position.x - worldPoint.x, position.y - worldPoint.y, 0};
                }
                Clicked = true;
            } else {
                OnClickStartedOutside();
                Fire(OnClickStartedOutsideCallBack, *this);
            }
        }

        if (input->IsPointerHeld() && (Clicked || !requireClickInside)) {
            WorldClickPoint = worldPoint;
            OnClickHolding();
            Fire(OnClickHoldingCallBack, *this);
            if (inside()) {
                OnClickHoldingInside();
                Fire(OnClickHoldingInsideCallBack, *this);
            } else {
                OnClickHoldingOutside();
                Fire(OnClickHoldingOutsideCallBack, *this);
            }
            if (followMouse) {
                MouseWorldPosition = worldPoint;
                Vector3 position = GetTransform().GetPosition();
                float x = worldPoint.x + deltaMouse.x;
                float y = worldPoint.y + deltaMouse.y;
                if (followMouseRestriced) {
                    x = std::clamp(x, std::min(minXFollow, maxXFollow),
                                   std::max(minXFollow, maxXFollow));
                    y = std::clamp(y, std::min(minYFollow, maxYFollow),
                                   std::max(minYFollow, maxYFollow));
                }
                GetTransform().SetPosition({x, y, position.z});
            }
        }

        if (input->IsPointerReleasedThisFrame() && (Clicked || !requireClickInside)) {
            WorldClickPoint = worldPoint;
            OnClickEnded();
            Fire(OnClickEndedCallBack, *this);
            if (inside()) {
                OnClickEndedInside();
                Fire(OnClickEndedInsideCallBack, *this);
            } else {
                OnClickEndedOutside();
                Fire(OnClickEndedOutsideCallBack, *this);
            }
            Clicked = false;
        }

        WorldClickPoint = worldPoint;
        if (inside()) {
            if (Hovering) {
                OnHover();
                Fire(OnHoverCallBack, *this);
            } else {
                OnHoverStarted();
                Fire(OnHoverStartedCallBack, *this);
                Hovering = true;
            }
        } else if (Hovering) {
            OnHoverEnded();
            Fire(OnHoverEndedCallBack, *this);
            Hovering = false;
        }
    } else if (!inputEnabled && Clicked) {
        OnClickEnded();
        Fire(OnClickEndedCallBack, *this);
        Clicked = false;
    }
}

}  // namespace tollavex
