#include "services/remoteconfig/ServicesInitializer.h"

#include <exception>
#include <memory>

#include "core/singleton/Singleton.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/Log.h"
#include "platform/services/gameservices/GameServices.h"
#include "platform/services/remoteconfig/RemoteConfigService.h"
#include "services/social/SocialWrapper.h"

namespace tollavex {

namespace {

// A sign-in the services never answer holds remote configuration up no longer than this.
constexpr double SIGN_IN_WAIT_S = 10;

// The game services' anonymous sign-in, unless the device is signed in already.
Task<> SignInAnonymously() {
    SocialWrapper* social = Singleton::GetFirst<SocialWrapper>();
    GameServices* services = social ? social->Platform() : nullptr;
    if (!services || services->IsSignedInAnonymously())
        co_return;
    auto answered = std::make_shared<bool>(false);
    services->SignInAnonymously([answered](bool) { *answered = true; });
    const double deadline = FrameScheduler::Current()->Now() + SIGN_IN_WAIT_S;
    Until signedIn{
        [answered, deadline] { return *answered || FrameScheduler::Current()->Now() >= deadline; }};
    co_await signedIn;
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
