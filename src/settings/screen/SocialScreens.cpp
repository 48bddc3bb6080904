#include "settings/screen/SocialScreens.h"

#include "input/widgets/Toast.h"

namespace tollavex {

// The game services are not part of the app yet. Once SocialWrapper is, these two call its
// ShowAchievements() and ShowLeaderboard(); until then the fan is told.

void SocialScreens::ShowAchievements() {
    ShowToast("Achievements are not available yet");
}

void SocialScreens::ShowLeaderboards() {
    ShowToast("Leaderboards are not available yet");
}

}  // namespace tollavex
