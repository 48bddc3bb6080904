#pragma once

namespace tollavex {

class Scene;

// The home screens of the main scene: the cards list, and the teams, draft and settings tabs
// that later parts of the app fill.
void BuildHomeScreens(Scene& scene);

}  // namespace tollavex
