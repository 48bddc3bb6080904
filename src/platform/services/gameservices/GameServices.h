#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/gameservices/SavedGameClient.h"

namespace tollavex {

// The game-services platform's interface (sign-in, achievements, leaderboards, their screens,
// saved games) and the views its screens show; SocialWrapper and the cloud save use it.

// How a sign-in may go: automatic sign-in never asks the player anything and succeeds only
// for a player the service already knows; interactive sign-in may ask.
enum class SignInMode { Automatic, Interactive };

// One achievement as the service's achievements screen lists it.
struct AchievementView {
    std::string id;
    std::string title;
    std::string description;
    double progress = 0;  // percent; 100 is unlocked
};

// One line of a leaderboard, best first.
struct LeaderboardRow {
    int rank = 0;  // 1 is the best
    std::string player;
    int64_t score = 0;
    bool isLocalPlayer = false;
};

struct LeaderboardView {
    std::string id;
    std::string title;
    std::vector<LeaderboardRow> rows;
};

// What a service that has no windows of its own shows inside the app: the sign-in question
// and its screens. Called on the main thread. None of the lists means the service could not
// read them.
class GameServicesScreens {
  public:
    virtual ~GameServicesScreens() = default;
    // `answer` gets the name typed, or none when the player declined. Called at most once.
    virtual void AskPlayerName(std::function<void(std::optional<std::string>)> answer) = 0;
    virtual void ShowAchievements(std::optional<std::vector<AchievementView>> achievements) = 0;
    // Every board; `openBoardId` names the one to show at once, none for the list of boards.
    virtual void ShowLeaderboards(std::optional<std::vector<LeaderboardView>> boards,
                                  std::optional<std::string> openBoardId) = 0;
};

// The game-services platform the app reaches its player features through: signing the player
// in, achievements and leaderboards with their screens, and saved-game slots. The desktop runs
// LocalGameServices; a real service could take its place behind this interface.
//
// All calls are made on the main thread. Answers of sign-in, reports and screens come back on
// the main thread, as a phone's platform gives them to the game; saved-game answers come on a
// thread of the service (see SavedGameClient). A request may never be answered.
class GameServices {
  public:
    using Answer = std::function<void(bool isSuccessful)>;

    virtual ~GameServices() = default;

    virtual void SetDebugLogging(bool enabled) = 0;
    // Makes this service the app's provider of player services.
    virtual void Activate() = 0;
    // Where a service without windows of its own shows its question and screens; it holds the
    // screens weakly.
    virtual void SetScreens(std::weak_ptr<GameServicesScreens> screens) = 0;

    virtual void Authenticate(SignInMode mode, Answer onSignedIn) = 0;
    // The local player's signed-in state now, and the player's name (empty when signed out).
    virtual bool IsAuthenticated() const = 0;
    virtual std::string UserName() const = 0;

    // The services core's anonymous sign-in, which needs no player: remote configuration and
    // other device-level services use it.
    virtual void SignInAnonymously(Answer onSignedIn) = 0;
    virtual bool IsSignedInAnonymously() const = 0;

    virtual void ShowAchievementsUI() = 0;
    // All boards when `boardId` is none; the one board otherwise.
    virtual void ShowLeaderboardUI(std::optional<std::string> boardId) = 0;

    // `progress` in percent; a service keeps the highest progress reported.
    virtual void ReportProgress(std::optional<std::string> achievementId, double progress,
                                Answer onReported) = 0;
    virtual void ReportScore(int64_t score, std::optional<std::string> boardId,
                             Answer onReported) = 0;

    // The saved-games service; none while it is not available.
    virtual SavedGameClient* SavedGame() = 0;
};

}  // namespace tollavex
