#pragma once

namespace tollavex {

class RectTransform;
class Scene;

// The Settings tab of the home screens: the sound and music switches, the theme, the game
// services' achievements and leaderboards, and the About page, run by SettingsSceneManager.
void BuildSettingsScreen(Scene& scene, RectTransform& screen);

}  // namespace tollavex
