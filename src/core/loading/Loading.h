#pragma once

#include "motion/timers/Delayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

// The app's one loading overlay. It appears only when the work outlasts minTimeS, so quick
// work never flashes it.
class Loading : public Component {
  public:
    // The overlay shown and hidden.
    WeakRef<SceneObject> loadingObject;
    WeakRef<Delayer> delayer;
    float minTimeS = 0.1f;

    // Queues one more reveal after minTimeS; Hide cancels them all.
    void Show();
    void Hide();

  private:
    void SetOverlayActive(bool active);
};

}  // namespace tollavex
