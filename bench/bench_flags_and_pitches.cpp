// Loading the shipped flags (listing, one flag, all of them on one thread and on the pool) and
// drawing the pitch pictures of the team editor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "cards/flags/FlagCatalog.h"
#include "platform/engine/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "teams/pitch/PitchStyles.h"

namespace tollavex {
namespace {

const char* const FLAGS_DIR = TOLLAVEX_ASSETS_DIR "/flags";

void BM_FlagCatalogList(benchmark::State& state) {
    for (auto _ : state) {
        FlagCatalog catalog(FLAGS_DIR);
        benchmark::DoNotOptimize(catalog.Count());
    }
}
BENCHMARK(BM_FlagCatalogList)->Unit(benchmark::kMillisecond);

void BM_FlagCatalogOneFlagByNationality(benchmark::State& state) {
    for (auto _ : state) {
        FlagCatalog catalog(FLAGS_DIR);
        const auto name = catalog.FindNameByNationality("Cote D Ivoire");
        benchmark::DoNotOptimize(catalog.GetSprite(name.value_or("")));
    }
}
BENCHMARK(BM_FlagCatalogOneFlagByNationality)->Unit(benchmark::kMillisecond);

void BM_FlagCatalogLoadAll(benchmark::State& state) {
    size_t count = 0;
    for (auto _ : state) {
        FlagCatalog catalog(FLAGS_DIR);
        count = catalog.LoadAll().size();
    }
    state.counters["flags"] = static_cast<double>(count);
}
BENCHMARK(BM_FlagCatalogLoadAll)->Unit(benchmark::kMillisecond);

void BM_FlagCatalogLoadAllAsync(benchmark::State& state) {
    size_t count = 0;
    for (auto _ : state) {
        FlagCatalog catalog(FLAGS_DIR);
        auto loading = catalog.LoadAllAsync();
        while (!loading.IsCompleted())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        count = loading.Result().size();
    }
    state.counters["flags"] = static_cast<double>(count);
}
BENCHMARK(BM_FlagCatalogLoadAllAsync)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawPitch(benchmark::State& state) {
    const PitchStyle& style = PitchStyles()[static_cast<size_t>(state.range(0))];
    state.SetLabel(style.id);
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawPitch(style.id));
}
BENCHMARK(BM_DrawPitch)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tollavex

BENCHMARK_MAIN();
