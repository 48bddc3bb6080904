#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tollavex {

// The link assets that name the app's achievements and leaderboards on each platform; read by
// the main scene for SocialWrapper.

// One achievement as the app names it and as each platform does (the other platform's id is kept,
// not read).
struct AchievementLink {
    std::string localAchievementId;
    std::string otherPlatformId;
    std::string platformId;
};

// The app's achievements in the order set in the asset (assets/services/achievement_links.json,
// {"list": [{"localAchievementId", "otherPlatformId", "platformId"}...]}).
struct AchievementLinks {
    std::vector<AchievementLink> list;

    // Empty, with the fault logged, when the asset cannot be read.
    static AchievementLinks Load(const std::string& path);
    static AchievementLinks LoadShipped();
};

// One leaderboard as the app names it and as each platform does.
struct LeaderboardLink {
    std::string localLeaderboardId;
    std::string otherPlatformId;
    std::string platformId;
};

// assets/services/leaderboard_links.json, {"list": [{"localLeaderboardId", ...}...]}.
struct LeaderboardLinks {
    std::vector<LeaderboardLink> list;

    static LeaderboardLinks Load(const std::string& path);
    static LeaderboardLinks LoadShipped();
};

}  // namespace tollavex
