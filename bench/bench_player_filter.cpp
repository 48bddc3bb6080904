// One keystroke of the card editor's real-player filter over the whole shipped player table:
// a fan typing a surname letter by letter. Prints the median and the slowest keystroke.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/data/ReferenceTables.h"
#include "core/utils/FoldedTextIndex.h"

using namespace tollavex;

namespace {

std::vector<std::string> PlayerNames(const std::string& csv) {
    std::vector<std::string> names;
    size_t start = csv.find('\n') + 1;
    while (start < csv.size()) {
        size_t end = csv.find('\n', start);
        if (end == std::string::npos)
            end = csv.size();
        const size_t first = csv.find(';', start);
        const size_t second = csv.find(';', first + 1);
        const size_t third = csv.find(';', second + 1);
        if (third < end)
            names.push_back(csv.substr(second + 1, third - second - 1));
        start = end + 1;
    }
    return names;
}

}  // namespace

int main() {
    ReferenceTables tables = ReferenceTables::LoadShipped();
    if (!tables.malePlayersCSV || !tables.femalePlayersCSV) {
        std::fprintf(stderr, "the shipped player tables are missing\n");
        return 1;
    }
    std::vector<std::string> names = PlayerNames(*tables.malePlayersCSV);
    const std::vector<std::string> women = PlayerNames(*tables.femalePlayersCSV);
    names.insert(names.end(), women.begin(), women.end());

    const auto buildStart = std::chrono::steady_clock::now();
    FoldedTextIndex index;
    index.Build(names);
    const double buildMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - buildStart)
            .count();

    std::vector<double> keystrokes;
    for (int round = 0; round < 20; ++round) {
        const std::string typed = round % 2 ? "østergård" : "knightes";
        std::string text;
        for (char c : typed) {
            text.push_back(c);
            const auto start = std::chrono::steady_clock::now();
            const auto found = index.Filter(text);
            keystrokes.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            if (found.size() > names.size())
                return 2;
        }
    }
    std::sort(keystrokes.begin(), keystrokes.end());
    std::printf("players %zu, names folded in %.1f ms (once per run)\n", names.size(), buildMs);
    std::printf("keystroke: median %.2f ms, 95th percentile %.2f ms, slowest %.2f ms\n",
                keystrokes[keystrokes.size() / 2], keystrokes[keystrokes.size() * 95 / 100],
                keystrokes.back());
    return 0;
}
