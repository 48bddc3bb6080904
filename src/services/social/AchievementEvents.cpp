#include "services/social/AchievementEvents.h"

#include <algorithm>

#include "core/data/DataController.h"
#include "core/singleton/Singleton.h"
#include "services/social/SocialWrapper.h"

namespace tollavex {

namespace {

SocialWrapper* Wrapper() {
    if (!DataController::FindLoaded())
        return nullptr;
    return Singleton::GetFirst<SocialWrapper>();
}

// Reports progress unless the achievement is unlocked already: it is sent again at every
// start anyway, and a repeat would only cost a request.
void Report(SocialWrapper& social, const char* localId, double progress) {
    if (!social.IsUnlocked(localId))
        social.ReportProgress(localId, std::min(progress, 100.0));
}

}  // namespace

void AchievementEvents::CardSaved() {
    SocialWrapper* social = Wrapper();
    if (!social)
        return;
    const auto& cards = Singleton::GetFirst<DataController>()->SavedData().customizedCards;
    const double count = cards ? static_cast<double>(cards->size()) : 0;
    if (count >= 1)
        Report(*social, FIRST_CARD_SAVED, 100);
    Report(*social, TEN_CARDS_SAVED, count * 10);
}

void AchievementEvents::PhotoCutOut() {
    if (SocialWrapper* social = Wrapper())
        Report(*social, PHOTO_CUT_OUT, 100);
}

void AchievementEvents::TeamSaved() {
    if (SocialWrapper* social = Wrapper())
        Report(*social, FIRST_TEAM_SAVED, 100);
}

void AchievementEvents::DraftFinished(const std::string& localLeaderboardId, int64_t score) {
    SocialWrapper* social = Wrapper();
    if (!social)
        return;
    social->ReportScore(score, localLeaderboardId);
    Report(*social, FIRST_DRAFT_FINISHED, 100);
    if (score >= DRAFT_HIGH_SCORE)
        Report(*social, DRAFT_SCORE_150, 100);
    // The record keeps a score for every board that was ever reported, so the modes finished
    // survive a signed-out player and a restart.
    const auto modes =
        std::count_if(std::begin(DRAFT_LEADERBOARDS), std::end(DRAFT_LEADERBOARDS),
                      [social](const char* board) { return social->HasScore(board); });
    Report(*social, DRAFT_EVERY_MODE, 100.0 * static_cast<double>(modes) / 5);
}

}  // namespace tollavex
