#pragma once

namespace tollavex {

class Scene;

// The long-lived components of the main scene, each with its registry entry. Only the first
// main scene of a run reads the shipped content; the copies a reload makes lose their
// registration and go.
void BuildMainSceneManagers(Scene& scene);

}  // namespace tollavex
