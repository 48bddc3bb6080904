#pragma once

#include <chrono>
#include <memory>

#include "platform/engine/BackgroundTimer.h"
#include "platform/services/gameservices/GameServices.h"
#include "platform/services/gameservices/GameServicesDefinitions.h"
#include "platform/services/gameservices/GameServicesFolder.h"
#include "platform/services/gameservices/GameServicesSettings.h"

namespace tollavex {

struct LocalGameServicesOptions {
    // The services folder (see GameServicesFolder).
    std::string folder;
    GameServicesMode mode = GameServicesMode::Normal;
    GameServicesDefinitions definitions;
    // How long each answer takes, as a service across the network does.
    std::chrono::milliseconds answerDelay{60};
};

// The desktop's game-services platform, kept in a services folder. Requests are answered on a
// thread of its own after `answerDelay`, in the order they were made; sign-in, report and
// screen answers then go to the main thread, saved-game answers come straight from that
// thread. Interactive sign-in asks the screens for a player name when none is stored. Reports
// and slots need a signed-in player, and ids the definitions do not list are refused.
//
// Destroying it answers what is still queued at once (a slot commit still lands) and stops.
class LocalGameServices final : public GameServices, public SavedGameClient {
  public:
    explicit LocalGameServices(LocalGameServicesOptions options);
    ~LocalGameServices() override;
    LocalGameServices(const LocalGameServices&) = delete;
    LocalGameServices& operator=(const LocalGameServices&) = delete;

    const GameServicesFolder& Folder() const;
    GameServicesMode Mode() const;

    void SetDebugLogging(bool enabled) override;
    void Activate() override;
    void SetScreens(std::weak_ptr<GameServicesScreens> screens) override;

    void Authenticate(SignInMode mode, Answer onSignedIn) override;
    bool IsAuthenticated() const override;
    std::string UserName() const override;
    void SignInAnonymously(Answer onSignedIn) override;
    bool IsSignedInAnonymously() const override;

    void ShowAchievementsUI() override;
    void ShowLeaderboardUI(std::optional<std::string> boardId) override;
    void ReportProgress(std::optional<std::string> achievementId, double progress,
                        Answer onReported) override;
    void ReportScore(int64_t score, std::optional<std::string> boardId, Answer onReported) override;

    SavedGameClient* SavedGame() override { return this; }

    void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                             ConflictResolutionStrategy strategy,
                                             OpenAnswer onOpened) override;
    void CommitUpdate(std::shared_ptr<SavedGameMetadata> metadata, SavedGameMetadataUpdate update,
                      std::vector<uint8_t> content, OpenAnswer onCommitted) override;
    void ReadBinaryData(std::shared_ptr<SavedGameMetadata> metadata, ReadAnswer onRead) override;

    // What the answers share with the service; they may outlive it.
    struct Shared;

  private:
    template <typename Job>
    void Schedule(Job job);

    std::shared_ptr<Shared> shared;
    const std::chrono::milliseconds answerDelay;
    // Declared last, so it stops first, while everything its work uses is still there.
    BackgroundTimer worker{BackgroundTimer::OnStop::RunNow};
};

}  // namespace tollavex
