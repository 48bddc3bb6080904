// The draft game's deal as a fan meets it: from the tap that opens a Classic draft until every
// dealt card's two pictures are on disk, frames paced at 60 a second. Prints when the first
// holder's five options, the eleven holders' 55 and all 60 cards (the captain's five with them)
// were on disk, and the frame times while the cards were rendered, beside their targets. The
// target machine has two cores: run with `taskset -c 0,1`.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "BenchTeam.h"
#include "draft/game/DraftGameSceneManager.h"

using namespace tollavex;
namespace fs = std::filesystem;

namespace {

constexpr int ROUNDS = 3;
constexpr size_t FIRST_HOLDER_CARDS = 5;
constexpr size_t CAPTAIN_CARDS = 5;
constexpr size_t ALL_CARDS = 60;

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[std::min(index, values.size() - 1)];
}

DraftGameSceneManager* FindGame(Engine& engine) {
    Scene* scene = engine.Scenes().GetSceneByName(SceneName::DRAFT_GAME);
    if (!scene)
        return nullptr;
    const auto found =
        ComponentUtils::FindComponentsOfTypeInScene<DraftGameSceneManager>(*scene, true);
    return found.empty() ? nullptr : found.front();
}

struct Round {
    double firstHolderMs = 0;
    double holdersMs = 0;
    double allMs = 0;
    std::vector<double> frames;  // every frame's step while the cards were rendered
};

// Which of the draft's cards have both pictures on disk, by dealing index.
class DealtCards {
  public:
    void Look(int64_t draftTeamId) {
        const std::vector<CustomizedCard>& cards = DraftGameSceneManager::AllCustomizedCardsList();
        count = cards.size();
        for (size_t i = 0; i < cards.size(); ++i)
            if (!onDisk.contains(i) &&
                fs::exists(
                    CustomizedCardUtils::GetCustomizedCardBigPNGPath(cards[i].id, draftTeamId)) &&
                fs::exists(
                    CustomizedCardUtils::GetCustomizedCardSmallPNGPath(cards[i].id, draftTeamId)))
                onDisk.insert(i);
    }
    // Cards [from, to) all there.
    bool Have(size_t from, size_t to) const {
        if (count < to)
            return false;
        for (size_t i = from; i < to; ++i)
            if (!onDisk.contains(i))
                return false;
        return true;
    }
    size_t Count() const { return count; }

  private:
    std::set<size_t> onDisk;
    size_t count = 0;
};

// One draft opened and dealt, frames paced at 60 a second; none when it never finishes.
std::optional<Round> Deal(Engine& engine) {
    DraftGameSceneManager::draftGameOption = DraftGameOption::CREATE;
    DraftGameSceneManager::draftGameMode = DraftGameMode::CLASSIC;
    Round round;
    DealtCards dealt;
    std::optional<int64_t> teamId;
    const auto start = std::chrono::steady_clock::now();
    engine.Scenes().LoadScene(SceneName::DRAFT_GAME);
    for (int frame = 0; frame < 60 * 60; ++frame) {
        const auto frameStart = std::chrono::steady_clock::now();
        engine.Step();
        round.frames.push_back(bench::MillisecondsSince(frameStart));
        std::this_thread::sleep_until(frameStart + bench::PHONE_FRAME);

        DraftGameSceneManager* game = FindGame(engine);
        if (!teamId && game && game->IsInitialized())
            teamId = game->customizedTeam->id;
        if (!teamId)
            continue;
        dealt.Look(*teamId);
        const double now = bench::MillisecondsSince(start);
        if (round.firstHolderMs == 0 && dealt.Have(0, FIRST_HOLDER_CARDS))
            round.firstHolderMs = now;
        // Dealt in this order: the first holder's five, the captain's five, the other holders'.
        if (round.holdersMs == 0 && dealt.Have(0, FIRST_HOLDER_CARDS) &&
            dealt.Have(FIRST_HOLDER_CARDS + CAPTAIN_CARDS, ALL_CARDS))
            round.holdersMs = now;
        if (dealt.Have(0, ALL_CARDS)) {
            round.allMs = now;
            return round;
        }
    }
    return std::nullopt;
}

}  // namespace

int main() {
    bench::TeamBench bench("draft-deal");
    if (!bench.Prepare())
        return 1;
    std::vector<double> first, holders, all, frames;
    for (int i = 0; i < ROUNDS; ++i) {
        const std::optional<Round> round = Deal(bench.GetEngine());
        if (!round) {
            std::fprintf(stderr, "the draft's cards were not all rendered within a minute\n");
            return 1;
        }
        first.push_back(round->firstHolderMs);
        holders.push_back(round->holdersMs);
        all.push_back(round->allMs);
        frames.insert(frames.end(), round->frames.begin(), round->frames.end());
        if (!bench.BackToMain())
            return 1;
    }
    const long slow =
        std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 50; });
    std::printf("draft deal, Classic, from opening the scene (median of %d, 60 frames a second):\n",
                ROUNDS);
    std::printf("  first holder's five options on disk: %.0f ms (target: under 800 ms)\n",
                Percentile(first, 0.5));
    std::printf("  all 55 holders' options on disk: %.0f ms (target: under 3500 ms)\n",
                Percentile(holders, 0.5));
    std::printf("  all 60 cards, the captain's five with them: %.0f ms\n", Percentile(all, 0.5));
    std::printf(
        "  frames while dealing (%zu): median %.1f ms, p90 %.1f ms, p99 %.1f ms, slowest %.1f ms, "
        "%ld over 50 ms (target: none over 50 ms)\n",
        frames.size(), Percentile(frames, 0.5), Percentile(frames, 0.9), Percentile(frames, 0.99),
        Percentile(frames, 1.0), slow);
    return 0;
}
