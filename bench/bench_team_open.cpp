// Opening the team editor on a saved team of eleven cards, as a fan does it: from the tap that
// loads the editor until every holder shows its card's picture, frames paced at 60 a second.
// Prints the median and the slowest of the opens.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchTeam.h"

using namespace tollavex;

int main() {
    bench::TeamBench bench("team-open");
    if (!bench.Prepare())
        return 1;
    std::vector<double> opens;
    for (int round = 0; round < 9; ++round) {
        const auto start = std::chrono::steady_clock::now();
        if (!bench.OpenTeam(true))
            return 1;
        opens.push_back(bench::MillisecondsSince(start));
        if (!bench.BackToMain())
            return 1;
    }
    std::sort(opens.begin(), opens.end());
    std::printf(
        "team editor open, eleven cards, until every holder shows its picture: median %.0f ms, "
        "slowest %.0f ms (%zu opens, 60 frames a second)\n",
        opens[opens.size() / 2], opens.back(), opens.size());
    return 0;
}
