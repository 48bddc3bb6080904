#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/events/PointerHandlers.h"

namespace tollavex {

// An interface button: a click on its object's raycast target (a press and a release over
// it) calls every onClick listener, in the order they were added, while interactable and
// not under a canvas group that makes it non-interactable.
class Button : public Component, public IPointerClickHandler {
public:
    bool interactable = true;

    void AddOnClickListener(std::function<void()> listener);
    void RemoveAllOnClickListeners();
    // Runs the listeners as a click would (for code and scripts).
    void Click();

    void OnPointerClick(PointerEventData& eventData) override;

    // Interactable here and in every canvas group above.
    bool IsInteractable() const;

private:
    std::vector<std::function<void()>> onClick;
};

}  // namespace tollavex
