#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"
#include "platform/services/remoteconfig/RuntimeConfig.h"
#include "services/remoteconfig/RemoteConfig.h"

namespace tollavex {

class SceneObject;

// Offers an update when the remote configuration announces a newer app version than the
// installed one: shows the update pop-up, whose Update control opens the app's store page. A
// long-lived component of the main scene, so a pop-up the fan closed stays closed until the
// next fetch rather than coming back on every return to the home screens.
class AppUpdateManager : public Component {
  public:
    // The pop-up, inactive until needed; its own controls close it.
    WeakRef<SceneObject> appUpdatePopUp;

    void OnRemoteConfigReceived(const std::optional<RuntimeConfig>& config);
    // The pop-up's Update control.
    void OnAppUpdateClicked();
    // The pop-up's close control.
    void OnCloseClicked();

    // The installed version as the whole number the build sets; none when it is not one.
    static std::optional<int64_t> InstalledVersion();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Routine ListenWhenRemoteConfigIsReady();

    RemoteConfig::Listener listener;
    bool toldUnreadableVersion = false;
};

}  // namespace tollavex
