#pragma once

#include <string>

#include "draft/game/DraftGameMode.h"
#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class UiText;

// One mode's entry of the Draft tab: its name and what it deals from, a play control that
// starts a new draft of the mode and a leaderboard control that shows the mode's board.
class DraftItem : public Component {
  public:
    DraftGameMode draftGameMode = DraftGameMode::CLASSIC;
    std::string leaderboardId;
    WeakRef<UiText> nameText;
    WeakRef<UiText> descriptionText;

    // The entry of `mode`: its texts and leaderboard.
    void Bind(DraftGameMode mode);

    void OnPlayClicked();
    void OnLeaderboardClicked();
};

}  // namespace tollavex
