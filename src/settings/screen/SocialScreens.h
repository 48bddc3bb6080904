#pragma once

namespace tollavex {

// Opens the game services' own screens from the settings screen: the achievements and all the
// leaderboards, through the app's social wrapper.
class SocialScreens {
  public:
    SocialScreens() = delete;

    static void ShowAchievements();
    static void ShowLeaderboards();
};

}  // namespace tollavex
