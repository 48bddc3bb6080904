// The card editor's frames when nothing moves, and a draft editor's whole life: loaded
// beside the main scene off screen, it renders its card and writes both pictures, then
// unloads (as the draft game deals cards). Headless at 60 frames per second of frame time;
// the draft editors' frames are also paced at 60 a second of wall time, as on a phone, so
// that the frames drawn while a picture encodes in the background count as they would there.
// Each figure prints beside its target; the target machine has two cores, so run with
// `taskset -c 0,1`.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "BenchApp.h"
#include "cards/editor/AddEditCardSceneManager.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "cards/renderer/KELCardCustomizer.h"
#include "core/data/DataController.h"
#include "core/singleton/SceneName.h"
#include "core/singleton/Singleton.h"
#include "input/sceneutils/ComponentUtils.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/services/AppPaths.h"
#include "scenes/AppRuntime.h"

using namespace tollavex;
namespace fs = std::filesystem;

namespace {

constexpr int64_t DRAFT_TEAM_ID = 4242;
constexpr std::chrono::microseconds FRAME{16667};

double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// Frame times of the editor after it has settled, with no input.
bool IdleEditorFrames(Engine& engine) {
    AddEditCardSceneManager::tempCustomizedCardId = 0;
    AddEditCardSceneManager::draftTeamId = 0;
    engine.Scenes().LoadScene(SceneName::ADD_EDIT_CARD);
    if (!engine.RunUntil(
            [&] {
                AddEditCardSceneManager* editor = bench::FindEditor(engine);
                return editor && editor->IsInitialized() && editor->GetCardCustomizer() &&
                       !editor->GetCardCustomizer()->IsSwitchingLayout();
            },
            6000))
        return false;
    engine.RunFrames(60);  // menus slide in, the loading overlay fades
    std::vector<double> frames;
    for (int i = 0; i < 180; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::printf("idle card editor frame: median %.2f ms, p95 %.2f ms (target: under 1 ms)\n",
                Percentile(frames, 0.5), Percentile(frames, 0.95));
    engine.Scenes().LoadScene(SceneName::MAIN);
    engine.RunFrames(5);
    return true;
}

// CPU of the whole process (encoding threads included) from the load of one draft editor
// until both its pictures are on disk and it has unloaded.
bool DraftEditors(Engine& engine, const char* what, const std::vector<int64_t>& designs) {
    std::vector<double> cpu, wall;
    static int64_t id = 9000;
    for (int64_t design : designs) {
        CustomizedCard card;
        card.id = ++id;
        card.cardId = design;
        card.name = "Draft Player " + std::to_string(id);
        AddEditCardSceneManager::draftTeamId = DRAFT_TEAM_ID;
        AddEditCardSceneManager::sceneInstanceIndex = -1;
        AddEditCardSceneManager::draftGameCustomizedCards = {card};
        const std::string big = CustomizedCardUtils::GetCustomizedCardBigPNGPath(id, DRAFT_TEAM_ID);
        const std::string small =
            CustomizedCardUtils::GetCustomizedCardSmallPNGPath(id, DRAFT_TEAM_ID);
        const double cpuStart = CpuMs();
        const auto wallStart = std::chrono::steady_clock::now();
        engine.Scenes().LoadSceneAdditive(SceneName::ADD_EDIT_CARD);
        for (int frame = 0;; ++frame) {
            if (frame == 600)
                return false;
            const auto next = std::chrono::steady_clock::now() + FRAME;
            engine.Step();
            if (engine.Scenes().GetSceneByName(SceneName::ADD_EDIT_CARD) == nullptr &&
                fs::exists(big) && fs::exists(small))
                break;
            std::this_thread::sleep_until(next);
        }
        engine.DrainPendingWork();
        cpu.push_back(CpuMs() - cpuStart);
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
                .count());
    }
    AddEditCardSceneManager::draftTeamId = 0;
    AddEditCardSceneManager::draftGameCustomizedCards.clear();
    std::printf(
        "draft editor, %s: median %.0f ms of CPU (target: under 50 ms), %.0f ms wall, slowest "
        "%.0f ms of CPU (%zu editors)\n",
        what, Percentile(cpu, 0.5), Percentile(wall, 0.5), Percentile(cpu, 1.0), cpu.size());
    return true;
}

}  // namespace

int main() {
    const fs::path data = fs::temp_directory_path() / "tollavex-bench-editor-frames";
    bench::PrepareHeadlessApp(data);
    AppRuntime app({.fixedDeltaTime = 1.0 / 60.0, .gameServices = std::nullopt});
    Engine& engine = app.GetEngine();
    if (!bench::LoadMainScene(engine))
        return 1;
    engine.RunFrames(30);

    bool ok = IdleEditorFrames(engine);
    // A draft deals several cards of each design: after the first, its art is already painted.
    ok = ok &&
         DraftEditors(engine, "designs dealt again", {2206, 2206, 2206, 2303, 2303, 2206, 2303});
    ok = ok && DraftEditors(engine, "a new design each", {2201, 2302, 2403, 2204, 2305});
    fs::remove_all(data);
    return ok ? 0 : 1;
}
