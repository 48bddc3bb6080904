#include "cloud/SavedGameManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/data/DataController.h"
#include "core/loading/Loading.h"
#include "core/singleton/Singleton.h"
#include "core/utils/TimeUtils.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/Log.h"
#include "platform/services/PreferenceStore.h"

namespace tollavex {

namespace {

DataController* Data() {
    return Singleton::GetFirst<DataController>();
}

size_t CharacterCount(const std::string& utf8) {
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Why a record from the cloud is not to be copied into the saved record; empty when it may be.
std::string Untrusted(const CloudSavedData& record) {
    if (!std::isfinite(record.lastSaveTimeS))
        return "its time is not a finite number";
    if (record.lastSaveDeviceName &&
        CharacterCount(*record.lastSaveDeviceName) > SavedGameManager::MAX_DEVICE_NAME_CHARACTERS)
        return "its device name is longer than " +
               std::to_string(SavedGameManager::MAX_DEVICE_NAME_CHARACTERS) + " characters";
    return {};
}

}  // namespace

PreferenceStore& SavedGameManager::Preferences() const {
    return preferences ? *preferences : PreferenceStore::Default();
}

void SavedGameManager::OnSingletonReady(bool isActiveSingleton) {
    if (isActiveSingleton)
        StartRoutine(StartUp());
}

Routine SavedGameManager::StartUp() {
    co_await Until{[] {
        DataController* data = Data();
        return data && data->IsInitialized() && Singleton::GetFirst<Loading>();
    }};
    savedGameSync = std::make_unique<SavedGameSync<CloudSavedData>>(WeakRef<Component>(*this));
    savedGameSync->Timeout = syncTimeoutMs;
    isInitialized = true;
    ManageFirstLoad();
}

void SavedGameManager::ManageFirstLoad() {
    const bool shouldApply =
        Preferences().GetInt(SHOULD_APPLY_CLOUD_SAVE_TO_LOCAL_ON_AWAKE, 1) == 1;
    if (shouldApply) {
        if (auto* loading = Singleton::GetFirst<Loading>())
            loading->Show();
    } else {
        isFirstCloudSyncCompleted = true;
    }
    Load([self = WeakRef<SavedGameManager>(*this), shouldApply] {
        SavedGameManager* manager = self.Get();
        if (!manager)
            return;
        auto* loading = Singleton::GetFirst<Loading>();
        if (manager->hasLoadedSucessfully) {
            if (shouldApply) {
                PreferenceStore& store = manager->Preferences();
                store.SetInt(SHOULD_APPLY_CLOUD_SAVE_TO_LOCAL_ON_AWAKE, 0);
                store.Save();
                manager->ApplyCloudSaveToLocal();
                if (loading)
                    loading->Hide();
            }
            manager->isFirstCloudSyncCompleted = true;
            manager->SaveAutomatically();
            manager->LoadAutomatically();
        } else {
            if (shouldApply && loading)
                loading->Hide();
            manager->isFirstCloudSyncCompleted = true;
        }
    });
}

void SavedGameManager::OnApplicationFocus(bool focus) {
    if (!isInitialized)
        return;
    ManageFirstLoad();
    if (!focus)
        Save();
}

void SavedGameManager::Load(std::function<void()> OnLoadCompleted) {
    if (!savedGameSync) {
        Log::Warning("Cloud load asked for before the cloud save started");
        return;
    }
    savedGameSync->Load(
        [self = WeakRef<SavedGameManager>(*this), OnLoadCompleted = std::move(OnLoadCompleted)](
            bool isSuccessful, std::optional<CloudSavedData> record) {
            if (isSuccessful)
                Log::Info("Cloud load successful");
            else
                Log::Warning("Cloud load failed");
            SavedGameManager* manager = self.Get();
            if (!manager)
                return;
            // Every report counts, a late second one too: the newest wins.
            manager->lastCloudSavedData = std::move(record);
            manager->hasLoadedSucessfully = isSuccessful;
            if (OnLoadCompleted)
                OnLoadCompleted();
        });
}

void SavedGameManager::Save() {
    StartRoutine(SaveRoutine());
}

Routine SavedGameManager::SaveRoutine() {
    co_await Until{[this] { return isInitialized; }};
    DataController* data = Data();
    if (!data) {
        Log::Warning("Cloud save failed");
        co_return;
    }
    if (!lastCloudSavedData)
        lastCloudSavedData.emplace();
    SavedData& saved = data->SavedData();
    saved.SetLastSaveTimeS(TimeUtils::GetNowTimeS());
    saved.SetLastSaveDeviceName(DeviceInfo::DeviceModel());
    // The local copy is written before the cloud one.
    data->Save();
    lastCloudSavedData->lastSaveTimeS = saved.LastSaveTimeS();
    lastCloudSavedData->lastSaveDeviceName = saved.LastSaveDeviceName();
    savedGameSync->Save(lastCloudSavedData, [](std::optional<CloudSavedData>, bool isSuccessful) {
        if (isSuccessful)
            Log::Info("Cloud save successful");
        else
            Log::Warning("Cloud save failed");
    });
}

void SavedGameManager::SaveAutomatically() {
    Repeat(saveDelay, deltaSaveTimeS, [](SavedGameManager& manager) {
        manager.Save();
        manager.SaveAutomatically();
    });
}

void SavedGameManager::LoadAutomatically() {
    Repeat(loadDelay, deltaLoadTimeS, [](SavedGameManager& manager) {
        manager.Load(nullptr);
        manager.LoadAutomatically();
    });
}

void SavedGameManager::Repeat(Delayer::DelayHandle& armed, float seconds,
                              void (*work)(SavedGameManager&)) {
    if (armed)
        return;
    Delayer* timer = delayer.Get();
    if (!timer || !(seconds > 0)) {
        Log::Warning("Periodic cloud saves and loads are off: no delayer or no interval");
        return;
    }
    armed = timer->AddDelay(
        seconds, [self = WeakRef<SavedGameManager>(*this), &armed, work](Delayer::Delay&) {
            if (SavedGameManager* manager = self.Get()) {
                armed.reset();
                work(*manager);
            }
        });
}

bool SavedGameManager::ApplyCloudSaveToLocal() {
    DataController* data = Data();
    if (!lastCloudSavedData || !data) {
        Log::Warning("Cloud data failed to be applied");
        return false;
    }
    if (const std::string why = Untrusted(*lastCloudSavedData); !why.empty()) {
        Log::Warning("Cloud data failed to be applied: " + why);
        return false;
    }
    SavedData& saved = data->SavedData();
    saved.SetLastSaveTimeS(lastCloudSavedData->lastSaveTimeS);
    saved.SetLastSaveDeviceName(lastCloudSavedData->lastSaveDeviceName);
    data->Save();
    Log::Info("Cloud data applied with success");
    return true;
}

}  // namespace tollavex
