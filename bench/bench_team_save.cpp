// Saving a team of eleven cards in the team editor, as a fan does it: from the save tap until
// the team picture is on disk (the switch to small cards and its frame waits included),
// frames paced at 60 a second. Prints the median and the slowest save.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "BenchTeam.h"
#include "teams/editor/CustomizedTeamUtils.h"

using namespace tollavex;

int main() {
    bench::TeamBench bench("team-save");
    if (!bench.Prepare())
        return 1;
    const std::filesystem::path picture =
        CustomizedTeamUtils::GetCustomizedTeamPNGPath(bench::TeamBench::TEAM_ID);
    std::vector<double> saves;
    for (int round = 0; round < 7; ++round) {
        if (!bench.OpenTeam(false))
            return 1;
        AddEditTeamSceneManager* editor = bench.Editor();
        // The glide onto the formation is over, as when a fan has looked at the board.
        if (!bench.Run([editor] { return !editor->IsBusy(); }, false))
            return 1;
        std::filesystem::remove(picture);
        const auto start = std::chrono::steady_clock::now();
        editor->OnSaveButtonClicked();
        if (!bench.Run([&] { return std::filesystem::exists(picture); }, true))
            return 1;
        saves.push_back(bench::MillisecondsSince(start));
        if (!bench.Run([&] { return bench.Editor() == nullptr; }, false))
            return 1;
    }
    std::sort(saves.begin(), saves.end());
    std::printf(
        "team save, eleven cards, tap to team picture on disk: median %.0f ms, slowest %.0f ms "
        "(%zu saves, 60 frames a second)\n",
        saves[saves.size() / 2], saves.back(), saves.size());
    return 0;
}
