// Encode+write and read+decode of a saved-data record the size of a large collection.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "BenchSavedData.h"
#include "core/records/SavedData.h"
#include "platform/engine/Engine.h"
#include "storage/JsonSaver.h"
#include "storage/json/RecordJson.h"

namespace tollavex {
namespace {

using bench::MakeCollection;

struct Fixture {
    std::filesystem::path folder;
    std::string path;
    Fixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tollavex-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        path = (folder / "savedData").string();
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

template <typename T>
void RunToCompletion(Engine& engine, const Task<T>& task) {
    engine.RunUntil([&] { return task.IsCompleted(); }, 1'000'000);
    task.Result();
}

void BM_SavedDataEncodeAndWrite(benchmark::State& state) {
    Fixture fixture;
    Engine engine{EngineOptions{.fixedDeltaTime = 0.0}};
    const SavedData data = MakeCollection(1000, 200);
    for (auto _ : state)
        RunToCompletion(engine, JsonSaver::Save(data, fixture.path));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(fixture.path));
}
BENCHMARK(BM_SavedDataEncodeAndWrite)->Unit(benchmark::kMillisecond);

void BM_SavedDataReadAndDecode(benchmark::State& state) {
    Fixture fixture;
    Engine engine{EngineOptions{.fixedDeltaTime = 0.0}};
    RunToCompletion(engine, JsonSaver::Save(MakeCollection(1000, 200), fixture.path));
    for (auto _ : state) {
        auto load = JsonSaver::Load<SavedData>(fixture.path);
        RunToCompletion(engine, load);
        benchmark::DoNotOptimize(load.Result());
    }
}
BENCHMARK(BM_SavedDataReadAndDecode)->Unit(benchmark::kMillisecond);

// The same work without the files and the frame loop, to show where the time goes.
void BM_SavedDataEncodeOnly(benchmark::State& state) {
    const SavedData data = MakeCollection(1000, 200);
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonAsync::Encode(data, true));
}
BENCHMARK(BM_SavedDataEncodeOnly)->Unit(benchmark::kMillisecond);

void BM_SavedDataDecodeOnly(benchmark::State& state) {
    const std::string text = JsonAsync::Encode(MakeCollection(1000, 200), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonAsync::Decode<SavedData>(text));
}
BENCHMARK(BM_SavedDataDecodeOnly)->Unit(benchmark::kMillisecond);

// The document-tree path (to_json + dump, parse + from_json) that the two above replaced, kept
// as the figure they are measured against.
void BM_SavedDataEncodeTreePath(benchmark::State& state) {
    const SavedData data = MakeCollection(1000, 200);
    for (auto _ : state)
        benchmark::DoNotOptimize(ToJsonText(data, true));
}
BENCHMARK(BM_SavedDataEncodeTreePath)->Unit(benchmark::kMillisecond);

void BM_SavedDataDecodeTreePath(benchmark::State& state) {
    const std::string text = ToJsonText(MakeCollection(1000, 200), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(FromJsonText<SavedData>(text));
}
BENCHMARK(BM_SavedDataDecodeTreePath)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tollavex

BENCHMARK_MAIN();
