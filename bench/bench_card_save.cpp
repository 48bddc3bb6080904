// Saving a card with a photo in the card editor, as a fan does it: from the save tap until the
// big and the small picture are on disk (the layout switches' frame waits included), run
// headless at 60 frames per second of frame time. Prints the median and the slowest save.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchApp.h"
#include "cards/editor/AddEditCardSceneManager.h"
#include "cards/pictures/SpriteUtils.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "cards/renderer/KELCardCustomizer.h"
#include "core/data/DataController.h"
#include "core/singleton/SceneName.h"
#include "core/singleton/Singleton.h"
#include "input/sceneutils/ComponentUtils.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/AppPaths.h"
#include "scenes/AppRuntime.h"

using namespace tollavex;
namespace fs = std::filesystem;

namespace {}  // namespace

int main() {
    const std::string portrait = "/usr/lib/python3/dist-packages/skimage/data/astronaut.png";
    const fs::path data = fs::temp_directory_path() / "tollavex-bench-card-save";
    bench::PrepareHeadlessApp(data);
    AppRuntime app({.fixedDeltaTime = 1.0 / 60.0, .gameServices = std::nullopt});
    Engine& engine = app.GetEngine();
    if (!bench::LoadMainScene(engine))
        return 1;

    std::vector<double> saves;
    for (int round = 0; round < 7; ++round) {
        AddEditCardSceneManager::tempCustomizedCardId = 0;
        AddEditCardSceneManager::draftTeamId = 0;
        engine.Scenes().LoadScene(SceneName::ADD_EDIT_CARD);
        AddEditCardSceneManager* editor = nullptr;
        if (!engine.RunUntil(
                [&] {
                    editor = bench::FindEditor(engine);
                    return editor && editor->IsInitialized() && editor->GetCardCustomizer() &&
                           !editor->GetCardCustomizer()->IsSwitchingLayout();
                },
                6000))
            return 1;
        auto photo = SpriteUtils::LoadTrimmedSprite(portrait, 0.1f);
        if (photo)
            editor->ShowPlayerPhoto(photo);
        const size_t before =
            Singleton::GetFirst<DataController>()->SavedData().customizedCards
                ? Singleton::GetFirst<DataController>()->SavedData().customizedCards->size()
                : 0;
        const auto start = std::chrono::steady_clock::now();
        editor->OnSaveButtonClicked();
        int64_t id = 0;
        if (!engine.RunUntil(
                [&] {
                    const auto& cards =
                        Singleton::GetFirst<DataController>()->SavedData().customizedCards;
                    if (!cards || cards->size() <= before)
                        return false;
                    id = cards->back().id;
                    return fs::exists(CustomizedCardUtils::GetCustomizedCardBigPNGPath(id, -1)) &&
                           fs::exists(CustomizedCardUtils::GetCustomizedCardSmallPNGPath(id, -1)) &&
                           engine.Scenes().GetSceneByName(SceneName::MAIN) != nullptr;
                },
                6000))
            return 1;
        saves.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(saves.begin(), saves.end());
    std::printf(
        "card save with a photo, tap to both pictures on disk: median %.0f ms, slowest %.0f ms "
        "(%zu saves)\n",
        saves[saves.size() / 2], saves.back(), saves.size());
    fs::remove_all(data);
    return 0;
}
