#include "draft/game/DraftGameServices.h"

#include "platform/engine/Log.h"

namespace tollavex {

void DraftGameServices::ReportFinishedDraft(const std::string& localLeaderboardId, int64_t score) {
    Log::Info("Draft score " + std::to_string(score) + " for " + localLeaderboardId);
}

void DraftGameServices::ShowLeaderboard(const std::string& localLeaderboardId) {
    Log::Info("Show leaderboard " + localLeaderboardId);
}

}  // namespace tollavex
