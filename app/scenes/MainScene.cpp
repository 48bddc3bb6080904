/*
 * Builds the main scene, the managers first and then the home screens.
 */
#include "scenes/AppScenes.h"
#include "scenes/HomeScreens.h"
#include "scenes/MainSceneManagers.h"

namespace tollavex {

void BuildMainScene(Scene& scene) {
    BuildMainSceneManagers(scene);
    BuildHomeScreens(scene);
}

}  // namespace tollavex
