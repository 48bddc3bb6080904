#include "services/screen/PinToSafeArea.h"

#include "platform/device/Screen.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {

namespace {

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

void PinToSafeArea::Start() {
    rectTransform = GetSceneObject().GetComponent<RectTransform>();
    // Measured against the box above: its own box shrinks with the insets, and a scale taken
    // from it would shrink them again at the next change.
    RectTransform* own = rectTransform.Get();
    RectTransform* parent = own ? own->GetParentRectTransform() : nullptr;
    parentRectTransform = parent ? parent : GetSceneObject().GetComponentInParent<RectTransform>();
}

void PinToSafeArea::Update() {
    RectTransform* reference = parentRectTransform.Get();
    if (!reference)
        return;
    if (Screen::SafeArea() == lastSafeArea && SameRect(reference->GetRect(), lastParentRect))
        return;
    ApplySafeArea();
}

void PinToSafeArea::ApplySafeArea() {
    RectTransform* box = rectTransform.Get();
    RectTransform* reference = parentRectTransform.Get();
    if (!box || !reference)
        return;
    const ScreenRect safe = Screen::SafeArea();
    const float screenWidth = static_cast<float>(Screen::Width());
    const float screenHeight = static_cast<float>(Screen::Height());
    const float scale = screenWidth > 0 ? reference->GetRect().width / screenWidth : 1;
    const float left = static_cast<float>(safe.x);
    const float right = screenWidth - static_cast<float>(safe.x + safe.width);
    const float bottom = static_cast<float>(safe.y);
    const float top = screenHeight - static_cast<float>(safe.y + safe.height);
    // Each inset keeps to its own edge: a notch at the top lowers the top edge.
    box->SetOffsetMin({left * scale, bottom * scale});
    box->SetOffsetMax({-(right * scale), -(top * scale)});
    lastSafeArea = safe;
    lastParentRect = reference->GetRect();
}

}  // namespace tollavex
