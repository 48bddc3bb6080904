#include "services/remoteconfig/ServicesInitializer.h"

#include <exception>

#include "platform/engine/Log.h"
#include "platform/services/remoteconfig/RemoteConfigService.h"

namespace tollavex {

namespace {

// The game services' anonymous sign-in, when no player is signed in yet. The game-services
// layer is not part of the app yet; this is the one place that will call it.
Task<> SignInAnonymously() {
    co_return;
}

}  // namespace

Task<> ServicesInitializer::InitializeAsync(RemoteConfigService& remoteConfig) {
    try {
        co_await remoteConfig.InitializeAsync();
        co_await SignInAnonymously();
    } catch (const std::exception& e) {
        Log::Info(std::string("Services not started: ") + e.what());
    }
}

}  // namespace tollavex
