#include "scenes/AppScenes.h"

#include "core/singleton/SceneName.h"
#include "platform/engine/SceneManager.h"

namespace tollavex {

void RegisterAppScenes(SceneManager& scenes) {
    scenes.RegisterScene(SceneName::MAIN, BuildMainScene);
    scenes.RegisterScene(SceneName::ADD_EDIT_CARD, BuildAddEditCardScene);
    scenes.RegisterScene(SceneName::ADD_EDIT_TEAM, BuildAddEditTeamScene);
    scenes.RegisterScene(SceneName::DRAFT_GAME, BuildDraftGameScene);
}

}  // namespace tollavex
