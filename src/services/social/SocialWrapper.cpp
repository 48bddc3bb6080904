#include "services/social/SocialWrapper.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "core/data/DataController.h"
#include "core/singleton/Singleton.h"
#include "input/widgets/Toast.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/Log.h"
#include "platform/services/gameservices/GameServices.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/social/GameServicesOverlay.h"

namespace tollavex {

namespace {

// The shortest text that reads back as `value`: 100 prints as 100, a third as 0.3333333333333333.
std::string Number(double value) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

std::string Id(const std::optional<std::string>& id) {
    return id.value_or("");
}

template <typename Links, typename LocalId>
std::optional<std::string> Translate(const Links& links, LocalId localId,
                                     const std::string& wanted) {
    const auto found = std::find_if(links.list.begin(), links.list.end(),
                                    [&](const auto& link) { return link.*localId == wanted; });
    if (found == links.list.end())
        return std::nullopt;
    return found->platformId;
}

}  // namespace

GameServices* SocialWrapper::Platform() const {
    return GetEngine().GetService<GameServices>();
}

void SocialWrapper::OnSingletonReady(bool isActiveSingleton) {
    if (!isActiveSingleton)
        return;
    if (GameServices* platform = Platform()) {
        platform->SetDebugLogging(true);
        platform->Activate();
        if (GameServicesOverlay* overlay = screens.Get())
            platform->SetScreens(
                std::dynamic_pointer_cast<GameServicesScreens>(overlay->SharedFromThis()));
        platform->Authenticate(SignInMode::Automatic, nullptr);
    } else {
        Log::Warning("No game services on this device; sign-in will fail");
    }
    StartRoutine(UploadRoutine());
}

Routine SocialWrapper::UploadRoutine() {
    co_await Until{[] { return DataController::FindLoaded() != nullptr; }};
    ExecuteAuthenticatedAction([self = WeakRef<SocialWrapper>(*this)](bool isAuthenticated) {
        if (SocialWrapper* wrapper = self.Get())
            wrapper->Upload(isAuthenticated);
    });
}

void SocialWrapper::Upload(bool isAuthenticated) {
    if (!isAuthenticated) {
        Log::Warning("Upload Data Failed. Not authenticated.");
        return;
    }
    DataController* data = DataController::FindLoaded();
    if (data) {
        // Copies: a report may add to the lists while they are walked.
        const auto achievements =
            data->SavedData().UnlockedAchievements().value_or(SavedData::AchievementList{});
        for (const auto& id : achievements)
            ReportProgressToAchievements(id, 100);
        const auto scores = data->SavedData().HighScores().value_or(SavedData::HighScoreList{});
        for (const auto& pair : scores)
            ReportScoreToLeaderboard(pair.Element2(), pair.Element1());
    }
    Log::Info("Upload Data Successful.");
}

void SocialWrapper::Authenticate(std::function<void(bool)> action) {
    GameServices* platform = Platform();
    if (!platform) {
        if (action)
            action(false);
        return;
    }
    platform->Authenticate(SignInMode::Interactive, [self = WeakRef<SocialWrapper>(*this),
                                                     action = std::move(action)](bool signedIn) {
        if (signedIn)
            if (SocialWrapper* wrapper = self.Get())
                wrapper->OnSignedIn.Invoke();
        if (action)
            action(signedIn);
    });
}

void SocialWrapper::ExecuteAuthenticatedAction(std::function<void(bool)> action) {
    if (!IsAuthenticated()) {
        Log::Info("Social Not Authenticated");
        Authenticate(std::move(action));
        return;
    }
    Log::Info("Social Authenticated");
    if (action)
        action(true);
}

void SocialWrapper::ShowAchievements() {
    Log::Info("Show Achievements.");
    ExecuteAuthenticatedAction([self = WeakRef<SocialWrapper>(*this)](bool isAuthenticated) {
        SocialWrapper* wrapper = self.Get();
        GameServices* platform = wrapper ? wrapper->Platform() : nullptr;
        if (!isAuthenticated || !platform) {
            Log::Warning("Show Achievements Failed. Not authenticated.");
            ShowToast("Sign in to game services to see your achievements");
            return;
        }
        platform->ShowAchievementsUI();
        Log::Info("Show Achievements Successful.");
    });
}

void SocialWrapper::ShowLeaderboard() {
    Log::Info("Show Leadearboards.");
    ShowLeaderboardScreen(std::nullopt);
}

void SocialWrapper::ShowLeaderboard(const std::string& localLeaderboardId) {
    Log::Info("Show Leadearboards.");
    ShowLeaderboardScreen(GetCurrentPlatformBoardId(localLeaderboardId));
}

void SocialWrapper::ShowLeaderboardScreen(std::optional<std::string> boardId) {
    ExecuteAuthenticatedAction(
        [self = WeakRef<SocialWrapper>(*this), boardId = std::move(boardId)](bool isAuthenticated) {
            SocialWrapper* wrapper = self.Get();
            GameServices* platform = wrapper ? wrapper->Platform() : nullptr;
            if (!isAuthenticated || !platform) {
                Log::Warning("Show Leadeaboards Failed. Not authenticated.");
                ShowToast("Sign in to game services to see the leaderboards");
                return;
            }
            platform->ShowLeaderboardUI(boardId);
            Log::Info("Show Leadeaboards Successful.");
        });
}

void SocialWrapper::ReportProgress(const std::string& localAchievementId, double progress) {
    ReportProgressToAchievements(GetCurrentPlatformAchievementId(localAchievementId), progress);
}

void SocialWrapper::ReportProgressToAchievements(const std::optional<std::string>& achievementId,
                                                 double progress) {
    const std::string id = Id(achievementId);
    Log::Info("Achievement " + id + " " + Number(progress) + ".");

    // Kept before the platform is asked anything, so a failed sign-in loses nothing. Only an
    // achievement that is complete is kept: the list is sent again at 100 at every start.
    DataController* data = DataController::FindLoaded();
    if (data && achievementId && progress >= 100) {
        auto& unlocked = data->SavedData().UnlockedAchievements();
        if (!unlocked)
            unlocked.emplace();
        if (std::find(unlocked->begin(), unlocked->end(), achievementId) == unlocked->end()) {
            unlocked->push_back(achievementId);
            data->Save();
            AnalyticsManager::SendEvent("achievement", {{"id", id}, {"progress", progress}});
        }
    }

    ExecuteAuthenticatedAction([self = WeakRef<SocialWrapper>(*this), achievementId, id,
                                progress](bool isAuthenticated) {
        SocialWrapper* wrapper = self.Get();
        GameServices* platform = wrapper ? wrapper->Platform() : nullptr;
        if (!isAuthenticated || !platform) {
            Log::Warning("Achievement " + id + " failed to update. Not authenticated.");
            return;
        }
        platform->ReportProgress(achievementId, progress, [id, progress](bool isSuccessful) {
            if (isSuccessful)
                Log::Info("Achievement " + id + " updated with progress" + Number(progress) + ".");
            else
                Log::Warning("Achievement " + id + " failed to update.");
        });
    });
}

void SocialWrapper::ReportScore(int64_t score, const std::string& localLeaderboardId) {
    ReportScoreToLeaderboard(score, GetCurrentPlatformBoardId(localLeaderboardId));
}

void SocialWrapper::ReportScoreToLeaderboard(int64_t score,
                                             const std::optional<std::string>& boardId) {
    const std::string id = Id(boardId);
    Log::Info("Score " + std::to_string(score) + " " + id + ".");

    DataController* data = DataController::FindLoaded();
    if (data && boardId) {
        auto& scores = data->SavedData().HighScores();
        if (!scores)
            scores.emplace();
        bool found = false;
        bool improved = false;
        // Every pair of the board, not only the first: a record may hold the board twice.
        for (auto& pair : *scores) {
            if (pair.Element1() != boardId)
                continue;
            found = true;
            if (pair.Element2() < score) {
                pair.SetElement2(score);
                data->Save();
                improved = true;
            }
        }
        if (!found) {
            scores->emplace_back(boardId, score);
            data->Save();
            improved = true;
        }
        if (!improved)
            return;
        AnalyticsManager::SendEvent("highScore", {{"boardId", id}, {"score", score}});
    }

    ExecuteAuthenticatedAction(
        [self = WeakRef<SocialWrapper>(*this), boardId, id, score](bool isAuthenticated) {
            SocialWrapper* wrapper = self.Get();
            GameServices* platform = wrapper ? wrapper->Platform() : nullptr;
            if (!isAuthenticated || !platform) {
                Log::Warning("Score could not be added to board: " + id + ". Not authenticated.");
                return;
            }
            platform->ReportScore(score, boardId, [id, score](bool isSuccessful) {
                if (isSuccessful)
                    Log::Info("Score " + std::to_string(score) + " added to board: " + id + ".");
                else
                    Log::Warning("Score could not be added to board: " + id + ".");
            });
        });
}

int64_t SocialWrapper::GetScore(const std::string& localLeaderboardId) const {
    return GetScoreFromLeaderboard(GetCurrentPlatformBoardId(localLeaderboardId));
}

int64_t SocialWrapper::GetScoreFromLeaderboard(const std::optional<std::string>& boardId) const {
    return FindScore(boardId).value_or(0);
}

bool SocialWrapper::HasScore(const std::string& localLeaderboardId) const {
    const std::optional<std::string> boardId = GetCurrentPlatformBoardId(localLeaderboardId);
    return boardId && FindScore(boardId);
}

std::optional<int64_t> SocialWrapper::FindScore(const std::optional<std::string>& boardId) const {
    const DataController* data = DataController::FindLoaded();
    if (!data || !data->SavedData().HighScores())
        return std::nullopt;
    for (const auto& pair : *data->SavedData().HighScores())
        if (pair.Element1() == boardId)
            return pair.Element2();
    return std::nullopt;
}

bool SocialWrapper::IsUnlocked(const std::string& localAchievementId) const {
    const std::optional<std::string> id = GetCurrentPlatformAchievementId(localAchievementId);
    const DataController* data = DataController::FindLoaded();
    if (!id || !data || !data->SavedData().UnlockedAchievements())
        return false;
    const auto& unlocked = *data->SavedData().UnlockedAchievements();
    return std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
}

std::optional<std::string> SocialWrapper::GetCurrentPlatformAchievementId(
    const std::string& localAchievementId) const {
    return Translate(achievementLinks, &AchievementLink::localAchievementId, localAchievementId);
}

std::optional<std::string> SocialWrapper::GetCurrentPlatformBoardId(
    const std::string& localLeaderboardId) const {
    return Translate(leaderboardLinks, &LeaderboardLink::localLeaderboardId, localLeaderboardId);
}

bool SocialWrapper::IsAuthenticated() const {
    const GameServices* platform = Platform();
    return platform && platform->IsAuthenticated();
}

std::string SocialWrapper::UserName() const {
    const GameServices* platform = Platform();
    return platform ? platform->UserName() : std::string();
}

}  // namespace tollavex
