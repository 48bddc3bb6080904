#include "services/remoteconfig/RemoteConfig.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/device/Network.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "services/remoteconfig/ServicesInitializer.h"

namespace tollavex {

const std::vector<RemoteConfigService::KeyType>& RemoteConfig::Keys() {
    static const std::vector<RemoteConfigService::KeyType> keys = {
        {APP_VERSION_KEY, RemoteConfigService::ValueType::Int},
    };
    return keys;
}

void RemoteConfig::OnSingletonReady(bool isActiveSingleton) {
    if (isActiveSingleton)
        Init();
}

void RemoteConfig::Init() {
    if (started)
        return;
    if (!service) {
        Log::Error("RemoteConfig has no remote-configuration service");
        return;
    }
    started = true;
    if (!delayer)
        delayer = GetSceneObject().AddComponent<Delayer>();
    StartRoutine(Run());
}

Routine RemoteConfig::Run() {
    co_await ServicesInitializer::InitializeAsync(*service);
    fetchCompletedToken = service->SubscribeFetchCompleted(
        [this](const RemoteConfigService::ConfigResponse& response) {
            OnFetchCompleted(response);
        });
    service->SetEnvironmentID(productionEnvironmentId);
    service->SetKeyTypes(Keys());
    delayer->AddDelay(static_cast<float>(timeOutS),
                      [this](Delayer::Delay&) { isInitialized = true; });
    while (true) {
        if (Network::Reachability() == NetworkReachability::NotReachable) {
            co_await NextFrame{};
            continue;
        }
        try {
            FetchConfigs();
        } catch (const std::exception& e) {
            Log::Error(std::string("Remote configuration fetch not started: ") + e.what());
        }
        co_await Seconds{fetchIntervalMs / 1000.0};
    }
}

void RemoteConfig::FetchConfigs() {
    service->FetchConfigs(defaultUserAttributes, defaultAppAttributes);
}

void RemoteConfig::OnFetchCompleted(const RemoteConfigService::ConfigResponse&) {
    currentConfig = service->AppConfig();
    const auto snapshot = ListenersNow();
    for (const Listener& listener : *snapshot)
        if (listener && *listener)
            (*listener)(currentConfig);
    isInitialized = true;
}

std::shared_ptr<const std::vector<RemoteConfig::Listener>> RemoteConfig::ListenersNow() const {
    std::lock_guard lock(listenersMutex);
    return listeners;
}

void RemoteConfig::AddListener(Listener listener) {
    std::lock_guard lock(listenersMutex);
    auto changed = std::make_shared<std::vector<Listener>>(*listeners);
    changed->push_back(std::move(listener));
    listeners = std::move(changed);
}

void RemoteConfig::RemoveListener(const Listener& listener) {
    std::lock_guard lock(listenersMutex);
    auto changed = std::make_shared<std::vector<Listener>>(*listeners);
    const auto found = std::find(changed->begin(), changed->end(), listener);
    if (found == changed->end())
        return;
    changed->erase(found);
    listeners = std::move(changed);
}

void RemoteConfig::OnDestroy() {
    if (service && fetchCompletedToken != 0)
        service->UnsubscribeFetchCompleted(fetchCompletedToken);
}

}  // namespace tollavex
