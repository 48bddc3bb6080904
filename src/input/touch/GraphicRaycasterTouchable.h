#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class GraphicRaycaster;

// Lets the touch switches of its scene turn an interface raycaster off and on with the
// scene's touchables.
class GraphicRaycasterTouchable : public Component {
  public:
    // The raycaster on the same object when unset at creation.
    WeakRef<GraphicRaycaster> graphicRaycaster;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tollavex
