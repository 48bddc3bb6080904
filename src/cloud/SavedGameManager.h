#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "cloud/CloudSavedData.h"
#include "cloud/SavedGameSync.h"
#include "core/singleton/SingletonEntry.h"
#include "motion/timers/Delayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class PreferenceStore;

// Keeps the cloud record (the time and device of the last save) in step with the saved record.
// Once the data is loaded it runs the first load: on a new install, or after a data reset, the
// cloud record is copied into the saved record once, behind the loading overlay. After the
// first successful load it saves every deltaSaveTimeS and loads every deltaLoadTimeS seconds
// of frame time; every focus change runs the first load again, and losing focus also saves.
class SavedGameManager : public Component, public SingletonEntry::Listener {
  public:
    // 1 (or missing): the next successful first load applies the cloud record; then 0.
    static constexpr const char* SHOULD_APPLY_CLOUD_SAVE_TO_LOCAL_ON_AWAKE =
        "SHOULD_APPLY_CLOUD_SAVE_TO_LOCAL_ON_AWAKE";
    // A longer device name is not taken from the cloud.
    static constexpr size_t MAX_DEVICE_NAME_CHARACTERS = 256;

    WeakRef<Delayer> delayer;
    float deltaSaveTimeS = 60;
    float deltaLoadTimeS = 120;
    // The time-out of each cloud operation, in milliseconds.
    int32_t syncTimeoutMs = SavedGameSync<CloudSavedData>::DEFAULT_TIMEOUT_MS;
    // The app's preference store unless set.
    PreferenceStore* preferences = nullptr;

    void OnSingletonReady(bool isActiveSingleton) override;

    void ManageFirstLoad();
    // Stamps the saved record with the time and this device, writes it, then saves the cloud
    // record; returns at once.
    void Save();
    // Loads the cloud record into LastCloudSavedData; `OnLoadCompleted` may be empty.
    void Load(std::function<void()> OnLoadCompleted);
    // Arm the periodic save and load; a timer already running is left alone.
    void SaveAutomatically();
    void LoadAutomatically();
    // Copies the last cloud record into the saved record and writes it; false when there is no
    // record or it is not one to trust.
    bool ApplyCloudSaveToLocal();

    bool IsFirstCloudSyncCompleted() const { return isFirstCloudSyncCompleted; }
    void SetIsFirstCloudSyncCompleted(bool value) { isFirstCloudSyncCompleted = value; }
    bool IsInitialized() const { return isInitialized; }
    void SetIsInitialized(bool value) { isInitialized = value; }

    const std::optional<CloudSavedData>& LastCloudSavedData() const { return lastCloudSavedData; }
    bool HasLoadedSuccessfully() const { return hasLoadedSucessfully; }
    // Whether each periodic timer is armed.
    bool IsSavingAutomatically() const { return saveDelay != nullptr; }
    bool IsLoadingAutomatically() const { return loadDelay != nullptr; }

  protected:
    void OnApplicationFocus(bool focus) override;

  private:
    Routine StartUp();
    Routine SaveRoutine();
    // Arms `armed` to run `work` after `seconds` unless it is armed already.
    void Repeat(Delayer::DelayHandle& armed, float seconds, void (*work)(SavedGameManager&));
    PreferenceStore& Preferences() const;

    std::unique_ptr<SavedGameSync<CloudSavedData>> savedGameSync;
    std::optional<CloudSavedData> lastCloudSavedData;
    bool hasLoadedSucessfully = false;
    bool isFirstCloudSyncCompleted = false;
    bool isInitialized = false;
    Delayer::DelayHandle saveDelay;
    Delayer::DelayHandle loadDelay;
};

}  // namespace tollavex
