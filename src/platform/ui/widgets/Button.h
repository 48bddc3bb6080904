#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/events/PointerHandlers.h"

namespace tollavex {

class Graphic;

// An interface button: a click on its object's raycast target (a press and a release over
// it) calls every onClick listener, in the order they were added, while interactable and
// not under a canvas group that makes it non-interactable. While pressed, its target graphic
// is darkened by pressedTint (red, green and blue only; fades keep their alpha).
class Button : public Component,
               public IPointerClickHandler,
               public IPointerDownHandler,
               public IPointerUpHandler {
  public:
    bool interactable = true;
    // The graphic that shows the press; none for no feedback.
    WeakRef<Graphic> targetGraphic;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};

    void AddOnClickListener(std::function<void()> listener);
    void RemoveAllOnClickListeners();
    // Runs the listeners as a click would (for code and scripts).
    void Click();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    // Interactable here and in every canvas group above.
    bool IsInteractable() const;

  protected:
    void OnDisable() override;

  private:
    void EndPressTint();

    std::vector<std::function<void()>> onClick;
    // The target's colour before the press darkened it.
    Color unpressedColor;
    WeakRef<Graphic> tinted;
};

}  // namespace tollavex
