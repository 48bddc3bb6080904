#pragma once

#include "platform/engine/Task.h"

namespace tollavex {

class RemoteConfigService;

// Brings the app's online services up before the remote configuration's first fetch: the
// remote-configuration service (its cached answer back) and an anonymous sign-in to the game
// services. RemoteConfig awaits it.
class ServicesInitializer {
  public:
    ServicesInitializer() = delete;

    // Always completes normally: a service that cannot come up is left as it is, and callers
    // go on as if it had.
    static Task<> InitializeAsync(RemoteConfigService& remoteConfig);
};

}  // namespace tollavex
