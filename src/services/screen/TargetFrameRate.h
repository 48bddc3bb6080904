#pragma once

#include "core/singleton/SingletonEntry.h"
#include "platform/engine/Component.h"

namespace tollavex {

// Fixes the app's frame rate once it is the registered one.
class TargetFrameRate : public Component, public SingletonEntry::Listener {
  public:
    static constexpr int TARGET_FRAME_RATE = 60;

    void OnSingletonReady(bool isActiveSingleton) override;
};

}  // namespace tollavex
