#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton/SingletonEntry.h"
#include "motion/timers/Delayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"
#include "platform/services/remoteconfig/RemoteConfigService.h"
#include "platform/services/remoteconfig/RuntimeConfig.h"

namespace tollavex {

// Keeps a current copy of the app's remote configuration: fetches it at start-up and every
// fetchIntervalMs while the device is online, and hands every completed fetch to its
// listeners (the update prompt). A long-lived component of the main scene, found through the
// singleton registry.
class RemoteConfig : public Component, public SingletonEntry::Listener {
  public:
    // The keys the app reads.
    static constexpr const char* APP_VERSION_KEY = "appVersion";
    static const std::vector<RemoteConfigService::KeyType>& Keys();

    using Listener =
        std::shared_ptr<const std::function<void(const std::optional<RuntimeConfig>&)>>;

    // Set in the scene.
    int32_t timeOutS = 10;
    int32_t fetchIntervalMs = 300000;
    std::string productionEnvironmentId = "production";
    // Runs the time-out; added to this object when the scene gives none.
    WeakRef<Delayer> delayer;
    std::shared_ptr<RemoteConfigService> service;
    RemoteConfigService::UserAttributes defaultUserAttributes;
    RemoteConfigService::AppAttributes defaultAppAttributes;

    void OnSingletonReady(bool isActiveSingleton) override;
    // Starts the services, then the fetch loop; returns at once.
    void Init();
    void FetchConfigs();
    void OnFetchCompleted(const RemoteConfigService::ConfigResponse& response);

    // The configuration of the latest completed fetch; none before the first.
    const std::optional<RuntimeConfig>& CurrentConfig() const { return currentConfig; }
    // After the first completed fetch or timeOutS seconds, whichever comes first.
    bool IsInitialized() const { return isInitialized; }

    // A listener added twice is called twice; removing takes one registration away. Both swap
    // the whole list, so they may come from any thread.
    void AddListener(Listener listener);
    void RemoveListener(const Listener& listener);

  protected:
    void OnDestroy() override;

  private:
    Routine Run();
    std::shared_ptr<const std::vector<Listener>> ListenersNow() const;

    std::optional<RuntimeConfig> currentConfig;
    bool isInitialized = false;
    bool started = false;
    int fetchCompletedToken = 0;
    mutable std::mutex listenersMutex;
    std::shared_ptr<const std::vector<Listener>> listeners =
        std::make_shared<const std::vector<Listener>>();
};

}  // namespace tollavex
