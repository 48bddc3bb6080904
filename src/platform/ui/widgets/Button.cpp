#include "platform/ui/widgets/Button.h"

#include <utility>

#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace tollavex {

void Button::AddOnClickListener(std::function<void()> listener) {
    if (listener) onClick.push_back(std::move(listener));
}

void Button::RemoveAllOnClickListeners() { onClick.clear(); }

void Button::Click() {
    // A listener may add or remove listeners; run the ones present at the click.
    auto listeners = onClick;
    for (auto& listener : listeners) listener();
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) Click();
}

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::IsInteractableInHierarchy(GetSceneObject());
}

}  // namespace tollavex
