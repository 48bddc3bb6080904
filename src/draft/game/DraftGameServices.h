#pragma once

#include <cstdint>
#include <string>

namespace tollavex {

// Where the draft meets the game services: a finished draft's score goes to its mode's
// leaderboard and counts towards the draft achievements ("first draft finished", "a draft
// scored 150 or more", "a draft finished in every mode"), and the Draft tab shows a mode's
// leaderboard. Until the game services are part of the app these only log what they would
// report; this is the one place to wire them.
class DraftGameServices {
  public:
    DraftGameServices() = delete;

    static void ReportFinishedDraft(const std::string& localLeaderboardId, int64_t score);
    static void ShowLeaderboard(const std::string& localLeaderboardId);
};

}  // namespace tollavex
