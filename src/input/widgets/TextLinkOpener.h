#pragma once

#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/WeakRef.h"
#include "platform/render/Camera.h"
#include "platform/ui/events/PointerHandlers.h"

namespace tollavex {

// Opens the links of the text label beside it: a click on a link (<a href="..."> in the
// label's markup) asks the URL opener to open its address; a click elsewhere does nothing.
class TextLinkOpener : public Component, public IPointerClickHandler {
  public:
    // The camera of a canvas drawn through one; overlay canvases, which cover the screen in
    // screen pixels, need none.
    WeakRef<Camera> referenceCamera;

    // The address of the link under a screen point; none when no link is there.
    std::optional<std::string> FindLinkAt(Vector2 screenPoint) const;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace tollavex
