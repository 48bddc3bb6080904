#include "platform/ui/Graphic.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/DrawState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace tollavex {

void Graphic::Awake() {
    if (!GetSceneObject().GetComponent<RectTransform>())
        GetSceneObject().AddComponent<RectTransform>();
}

RectTransform* Graphic::GetRectTransform() const {
    return GetSceneObject().GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    Canvas* canvas = GetSceneObject().GetComponentInParent<Canvas>();
    return canvas ? canvas->GetRootCanvas() : nullptr;
}

void Graphic::AddDrawState(DrawState& state) const {
    state.Add(color);
    RectTransform* box = GetRectTransform();
    state.Add(box ? box->GetRect() : Rect{});
    AddOwnDrawState(state);
}

bool Graphic::CoversOpaquely(const cairo_matrix_t&, int, int) const {
    return false;
}

void Graphic::AddOwnDrawState(DrawState& state) const {
    state.MarkUnsettled();
}

}  // namespace tollavex
