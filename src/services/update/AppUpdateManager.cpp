#include "services/update/AppUpdateManager.h"

#include <charconv>
#include <string>

#include "core/singleton/Singleton.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "services/review/AppUtilsManager.h"

namespace tollavex {

void AppUpdateManager::Awake() {
    StartRoutine(ListenWhenRemoteConfigIsReady());
}

Routine AppUpdateManager::ListenWhenRemoteConfigIsReady() {
    co_await Until{[] {
        return Singleton::GetFirst<RemoteConfig>() && Singleton::GetFirst<AppUpdateManager>();
    }};
    // The copy a reloaded main scene brings goes away; only the kept one may show its pop-up.
    if (Singleton::GetFirst<AppUpdateManager>() != this)
        co_return;
    RemoteConfig& remoteConfig = *Singleton::GetFirst<RemoteConfig>();
    OnRemoteConfigReceived(remoteConfig.CurrentConfig());
    // The listener holds only a weak handle: the remote configuration may outlive this.
    listener = std::make_shared<const std::function<void(const std::optional<RuntimeConfig>&)>>(
        [self = WeakRef<AppUpdateManager>(*this)](const std::optional<RuntimeConfig>& config) {
            if (AppUpdateManager* manager = self.Get())
                manager->OnRemoteConfigReceived(config);
        });
    remoteConfig.AddListener(listener);
}

std::optional<int64_t> AppUpdateManager::InstalledVersion() {
    const std::string text = DeviceInfo::InstalledVersion();
    int64_t version = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return version;
}

void AppUpdateManager::OnRemoteConfigReceived(const std::optional<RuntimeConfig>& config) {
    if (!config)
        return;
    const int32_t newest = config->GetInt(RemoteConfig::APP_VERSION_KEY, 0);
    const std::optional<int64_t> installed = InstalledVersion();
    if (!installed) {
        if (!toldUnreadableVersion)
            Log::Warning("Update check skipped: the installed version \"" +
                         DeviceInfo::InstalledVersion() + "\" is not a whole number");
        toldUnreadableVersion = true;
        return;
    }
    if (*installed < newest)
        if (SceneObject* popUp = appUpdatePopUp.Get())
            popUp->SetActive(true);
}

void AppUpdateManager::OnAppUpdateClicked() {
    if (AppUtilsManager* appUtils = Singleton::GetFirst<AppUtilsManager>())
        appUtils->OpenAppStoreLink();
    else
        Log::Warning("No store page to open: AppUtilsManager is missing");
}

void AppUpdateManager::OnCloseClicked() {
    if (SceneObject* popUp = appUpdatePopUp.Get())
        popUp->SetActive(false);
}

void AppUpdateManager::OnDestroy() {
    if (RemoteConfig* remoteConfig = Singleton::GetFirst<RemoteConfig>(); remoteConfig && listener)
        remoteConfig->RemoveListener(listener);
}

}  // namespace tollavex
