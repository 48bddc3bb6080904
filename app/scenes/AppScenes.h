#pragma once

namespace tollavex {

class SceneManager;
class Scene;

// The app's scenes, built by these functions under their scene names.
void RegisterAppScenes(SceneManager& scenes);
void BuildMainScene(Scene& scene);
void BuildAddEditCardScene(Scene& scene);
void BuildAddEditTeamScene(Scene& scene);
void BuildDraftGameScene(Scene& scene);

}  // namespace tollavex
