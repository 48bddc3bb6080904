#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/singleton/SingletonEntry.h"
#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/events/UiEvent.h"
#include "services/social/GameLinks.h"

namespace tollavex {

class GameServices;
class GameServicesOverlay;

// The app's one door to the game-services platform's player features: sign-in, the
// achievements and leaderboard screens, progress and score reports. Achievements and boards
// are named by local ids and translated through the two link assets. Unlocked achievements and
// best scores are kept in the saved record before the platform is asked anything, so they
// survive while the player is signed out, and the achievements are sent again at every start.
//
// The platform is the engine's GameServices; without one every sign-in fails.
class SocialWrapper : public Component, public SingletonEntry::Listener {
  public:
    AchievementLinks achievementLinks;
    LeaderboardLinks leaderboardLinks;
    // Where a platform without windows of its own asks and shows (set on the scene object).
    WeakRef<GameServicesOverlay> screens;
    // Raised after a sign-in through Authenticate succeeded.
    UiEvent<> OnSignedIn;

    void OnSingletonReady(bool isActiveSingleton) override;

    void Authenticate(std::function<void(bool)> action);
    // `action(true)` at once when signed in; otherwise signs in first and passes the outcome.
    void ExecuteAuthenticatedAction(std::function<void(bool)> action);

    void ShowAchievements();
    void ShowLeaderboard();
    void ShowLeaderboard(const std::string& localLeaderboardId);

    // Progress in percent; 100 unlocks.
    void ReportProgress(const std::string& localAchievementId, double progress);
    void ReportProgressToAchievements(const std::optional<std::string>& achievementId,
                                      double progress);
    void ReportScore(int64_t score, const std::string& localLeaderboardId);
    void ReportScoreToLeaderboard(int64_t score, const std::optional<std::string>& boardId);
    // The best score kept in the saved record; 0 when there is none.
    int64_t GetScore(const std::string& localLeaderboardId) const;
    int64_t GetScoreFromLeaderboard(const std::optional<std::string>& boardId) const;
    // Whether the saved record holds a score for the board.
    bool HasScore(const std::string& localLeaderboardId) const;
    // Whether the saved record holds the achievement as unlocked.
    bool IsUnlocked(const std::string& localAchievementId) const;

    // The platform's id of the first link with this local id; none when no link has it.
    std::optional<std::string> GetCurrentPlatformAchievementId(
        const std::string& localAchievementId) const;
    std::optional<std::string> GetCurrentPlatformBoardId(
        const std::string& localLeaderboardId) const;

    // The platform's answers, asked afresh each time.
    bool IsAuthenticated() const;
    std::string UserName() const;

    // The engine's game-services platform; none on a device without one.
    GameServices* Platform() const;

  private:
    Routine UploadRoutine();
    // The stored score of the first pair of the board; none when the record holds none.
    std::optional<int64_t> FindScore(const std::optional<std::string>& boardId) const;
    void Upload(bool isAuthenticated);
    void ShowLeaderboardScreen(std::optional<std::string> boardId);
};

}  // namespace tollavex
