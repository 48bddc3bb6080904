#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/PlatformSavedGameSync.h"
#include "cloud/SavedGameManager.h"
#include "core/data/DataController.h"
#include "core/loading/Loading.h"
#include "core/singleton/Singleton.h"
#include "core/singleton/SingletonEntry.h"
#include "motion/timers/Delayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/files/AtomicFile.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/gameservices/LocalAnalytics.h"
#include "platform/services/gameservices/LocalGameServices.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/social/SocialWrapper.h"
#include "storage/threading/MainThreadDispatcher.h"
#include "support/TemporaryFolder.h"

namespace tollavex::test {

// Screens of a platform without windows that record what they were asked to show and answer
// the sign-in question with `playerName` (none declines).
class RecordingScreens : public GameServicesScreens {
  public:
    std::optional<std::string> playerName;
    int questions = 0;
    std::vector<std::optional<std::vector<AchievementView>>> achievements;
    std::vector<std::optional<std::vector<LeaderboardView>>> boards;
    std::vector<std::optional<std::string>> openedBoards;
    // While set, the question stays open until Answer().
    bool holdAnswer = false;

    void AskPlayerName(std::function<void(std::optional<std::string>)> answer) override {
        ++questions;
        pending = std::move(answer);
        if (!holdAnswer)
            Answer();
    }
    void Answer() {
        if (auto answer = std::exchange(pending, nullptr))
            answer(playerName);
    }
    void ShowAchievements(std::optional<std::vector<AchievementView>> list) override {
        achievements.push_back(std::move(list));
    }
    void ShowLeaderboards(std::optional<std::vector<LeaderboardView>> list,
                          std::optional<std::string> openBoardId) override {
        boards.push_back(std::move(list));
        openedBoards.push_back(std::move(openBoardId));
    }

  private:
    std::function<void(std::optional<std::string>)> pending;
};

// The long-lived components the game services work with (data controller, dispatcher, loading
// overlay, analytics, the achievements service and, when asked for, the cloud save
// coordinator) on an engine of their own, over local game services whose folder, data folder
// and preferences belong to the kit. A folder may be shared with another kit, as two installs
// share one cloud.
class GameServicesTestKit {
  public:
    struct Options {
        GameServicesMode mode = GameServicesMode::Normal;
        std::chrono::milliseconds answerDelay{0};
        // Stored in the folder before anything starts.
        std::optional<std::string> storedPlayer = "Ann";
        bool withCloudSave = true;
        int32_t syncTimeoutMs = 10000;
        // The services folder of another kit, to share it.
        std::optional<std::string> sharedFolder = std::nullopt;
        // The saved record an earlier run left in the data folder.
        std::optional<SavedData> savedData = std::nullopt;
    };

    explicit GameServicesTestKit(Options options)
        : folder(options.sharedFolder.value_or(servicesFolder.Path())),
          preferences(dataFolder / "preferences.json") {
        Singleton::Clear();
        PlatformSavedGameSync::ForgetSavedGameMetadata();
        previousDataPath = AppPaths::PersistentDataPath();
        AppPaths::SetPersistentDataPath(dataFolder.Path());
        if (options.storedPlayer)
            GameServicesFolder(folder).StorePlayer(*options.storedPlayer);
        if (options.savedData)
            AtomicFile::Write(dataFolder / "savedData",
                              nlohmann::ordered_json(*options.savedData).dump(2));

        LocalGameServicesOptions serviceOptions;
        serviceOptions.folder = folder;
        serviceOptions.mode = options.mode;
        serviceOptions.answerDelay = options.answerDelay;
        std::string error;
        serviceOptions.definitions = *GameServicesDefinitions::Load(
            AppPaths::ShippedAssetsPath() + "/services/definitions.json", error);
        services = std::make_unique<LocalGameServices>(std::move(serviceOptions));
        analytics = std::make_unique<LocalAnalytics>(folder);
        engine = std::make_unique<Engine>(EngineOptions{.fixedDeltaTime = 1.0 / 60});
        engine->SetService<GameServices>(services.get());
        engine->SetService<AnalyticsService>(analytics.get());

        Engine::ActivationScope scope(*engine);
        Scene& kept = engine->Scenes().GetKeptScene();
        data = &Register<DataController>(kept, "DataController");
        const auto header = std::make_shared<const std::string>("header");
        data->malePlayersCSV = data->femalePlayersCSV = data->maleTeamsCSV = data->femaleTeamsCSV =
            data->maleCoachesCSV = data->femaleCoachesCSV = header;
        Register<MainThreadDispatcher>(kept, "MainThreadDispatcher");
        loading = &Register<Loading>(kept, "Loading");
        loading->delayer = loading->GetSceneObject().AddComponent<Delayer>();
        overlay = &kept.CreateObject("LoadingOverlay");
        overlay->SetActive(false);
        loading->loadingObject = *overlay;
        Register<AnalyticsManager>(kept, "AnalyticsManager");
        social = &Register<SocialWrapper>(kept, "SocialWrapper");
        social->achievementLinks = AchievementLinks::LoadShipped();
        social->leaderboardLinks = LeaderboardLinks::LoadShipped();
        services->SetScreens(screens);
        if (options.withCloudSave) {
            cloud = &Register<SavedGameManager>(kept, "SavedGameManager");
            cloud->delayer = cloud->GetSceneObject().AddComponent<Delayer>();
            cloud->preferences = &preferences;
            cloud->syncTimeoutMs = options.syncTimeoutMs;
        }
    }

    ~GameServicesTestKit() {
        engine.reset();
        Singleton::Clear();
        AppPaths::SetPersistentDataPath(previousDataPath);
    }

    // Steps frames, letting background answers land between them, until `done` holds; gives up
    // after `limit` of wall-clock time (a bound for a hung run, never a measure).
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            engine->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // Frames for about `time` of wall-clock time.
    void RunFor(std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        RunUntil([&] { return std::chrono::steady_clock::now() >= end; });
    }
    bool WaitUntilReady() {
        return RunUntil(
            [this] { return data->IsInitialized() && (!cloud || cloud->IsInitialized()); });
    }

    test::TemporaryFolder dataFolder;
    test::TemporaryFolder servicesFolder;
    std::string folder;
    PreferenceStore preferences;
    std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>();
    // Before the engine: they outlive its components.
    std::unique_ptr<LocalGameServices> services;
    std::unique_ptr<LocalAnalytics> analytics;
    std::unique_ptr<Engine> engine;
    DataController* data = nullptr;
    Loading* loading = nullptr;
    SceneObject* overlay = nullptr;
    SocialWrapper* social = nullptr;
    SavedGameManager* cloud = nullptr;

  private:
    template <typename T>
    T& Register(Scene& scene, const std::string& name) {
        SceneObject& object = scene.CreateObject(name);
        T& component = object.AddComponent<T>();
        object.AddComponent<SingletonEntry>().entry = component;
        return component;
    }

    std::string previousDataPath;
};

}  // namespace tollavex::test
