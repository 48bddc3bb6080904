#pragma once

namespace tollavex {

// The names the app's scenes are registered and loaded under.
struct SceneName {
    static constexpr const char* MAIN = "MainScene";
    static constexpr const char* ADD_EDIT_CARD = "AddEditCardScene";
    static constexpr const char* ADD_EDIT_TEAM = "AddEditTeamScene";
    static constexpr const char* DRAFT_GAME = "DraftGameScene";
};

}  // namespace tollavex
