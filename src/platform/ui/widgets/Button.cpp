#include "platform/ui/widgets/Button.h"

#include <utility>

#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace tollavex {

void Button::AddOnClickListener(std::function<void()> listener) {
    if (listener)
        onClick.push_back(std::move(listener));
}

void Button::RemoveAllOnClickListeners() {
    onClick.clear();
}

void Button::Click() {
    // A listener may add or remove listeners; run the ones present at the click.
    auto listeners = onClick;
    for (auto& listener : listeners)
        listener();
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable())
        Click();
}

void Button::OnPointerDown(PointerEventData&) {
    Graphic* target = targetGraphic.Get();
    if (!target || !IsActiveAndEnabled() || !IsInteractable())
        return;
    EndPressTint();
    unpressedColor = target->color;
    target->color = Color{unpressedColor.r * pressedTint.r, unpressedColor.g * pressedTint.g,
                          unpressedColor.b * pressedTint.b, target->color.a};
    tinted = targetGraphic;
}

void Button::OnPointerUp(PointerEventData&) {
    EndPressTint();
}

void Button::OnDisable() {
    EndPressTint();
}

void Button::EndPressTint() {
    Graphic* target = tinted.Get();
    if (target)
        target->color = unpressedColor.WithAlpha(target->color.a);
    tinted = nullptr;
}

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::IsInteractableInHierarchy(GetSceneObject());
}

}  // namespace tollavex
