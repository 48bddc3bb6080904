#pragma once

namespace tollavex {

class SceneManager;

// Registers a stand-in main scene until the app's own scenes exist: a coloured background,
// the title, and a "Start" button that reveals "Kick-off!" when tapped.
void RegisterPlaceholderScene(SceneManager& scenes);

}  // namespace tollavex
