// One frame of the team editor while the formation changes: eleven holders gliding to their
// new places over the pitch, the header and the menu drawn, the whole frame on a 1080 x 1920
// screen. Prints the median and the 95th-percentile frame over many formation changes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchTeam.h"

using namespace tollavex;

int main() {
    bench::TeamBench bench("board-frame");
    if (!bench.Prepare() || !bench.OpenTeam(false))
        return 1;
    AddEditTeamSceneManager* editor = bench.Editor();
    if (!bench.Run([editor] { return !editor->IsBusy(); }, false))
        return 1;
    Engine& engine = bench.GetEngine();
    // 0.3 s of glide is 18 frames at 60 a second.
    const int glideFrames = static_cast<int>(AddEditTeamSceneManager::CHANGE_TACTIC_DURATION * 60);
    std::vector<double> frames;
    for (int change = 0; change < 24; ++change) {
        editor->OnNextTacticButtonClicked();
        for (int i = 0; i < glideFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            engine.Step();
            frames.push_back(bench::MillisecondsSince(start));
        }
    }
    std::sort(frames.begin(), frames.end());
    std::printf(
        "team editor frame during a formation change: median %.2f ms, 95th percentile %.2f ms "
        "(%zu frames)\n",
        frames[frames.size() / 2], frames[frames.size() * 95 / 100], frames.size());
    return 0;
}
