// Start-up loading of the shipped reference tables: the data controller from Init() to
// IsInitialized, its memory, and beside them the floor (reading the files and scanning them
// once) and the worker's share (splitting).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/CSVReader.h"
#include "core/data/DataController.h"
#include "core/data/ReferenceTables.h"
#include "core/singleton/Singleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/AppPaths.h"

namespace tollavex {
namespace {

const char* const TABLE_FILES[] = {
    ReferenceTables::MALE_PLAYERS_FILE, ReferenceTables::FEMALE_PLAYERS_FILE,
    ReferenceTables::MALE_TEAMS_FILE,   ReferenceTables::FEMALE_TEAMS_FILE,
    ReferenceTables::MALE_COACHES_FILE, ReferenceTables::FEMALE_COACHES_FILE,
};

const ReferenceTables& ShippedTables() {
    static const ReferenceTables tables = [] {
        ReferenceTables loaded = ReferenceTables::LoadShipped();
        if (!loaded.errors.empty())
            throw std::runtime_error(loaded.errors.front());
        return loaded;
    }();
    return tables;
}

size_t TextBytes(const ReferenceTables& t) {
    size_t bytes = 0;
    for (const auto* text : {&t.malePlayersCSV, &t.femalePlayersCSV, &t.maleTeamsCSV,
                             &t.femaleTeamsCSV, &t.maleCoachesCSV, &t.femaleCoachesCSV})
        bytes += (*text)->size();
    return bytes;
}

// Resident memory of this process, from /proc.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// The bytes the loaded reference data holds, counted: records (their texts are views into the
// table texts), the lists of references and the table texts.
double CountedMegabytes(const DataController& controller, const ReferenceTables& tables) {
    size_t bytes = TextBytes(tables);
    bytes += controller.VornPlayers().size() * sizeof(VornPlayer);
    const size_t references =
        controller.VornPlayers().size() + controller.VornMalePlayers().size() +
        controller.VornFemalePlayers().size() + controller.VornEFIGSPlayers().size() +
        controller.VornTopRatedPlayers().size();
    bytes += references * sizeof(VornPlayerList::value_type);
    bytes += (controller.VornTeams().size() * 2) * sizeof(VornTeam);
    bytes += (controller.VornCoaches().size() * 2) * sizeof(VornCoach);
    return static_cast<double>(bytes) / 1e6;
}

// A headless engine with an empty data folder, so no saved record is read.
struct LoadFixture {
    LoadFixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tollavex-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        AppPaths::SetPersistentDataPath(folder.string());
        Log::SetPrintLevel(LogLevel::Warning);
    }
    ~LoadFixture() { std::filesystem::remove_all(folder); }

    DataController& CreateController(const ReferenceTables& tables) {
        Engine::ActivationScope scope(engine);
        auto& object = engine.Scenes().GetKeptScene().CreateObject("DataController");
        auto& controller = object.AddComponent<DataController>();
        tables.SetOn(controller);
        return controller;
    }

    // Init() to IsInitialized, stepping frames as fast as the loop runs; seconds.
    double LoadSeconds(DataController& controller) {
        const auto start = std::chrono::steady_clock::now();
        controller.Init();
        while (!controller.IsInitialized())
            engine.Step();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    void Remove(DataController& controller) {
        engine.Destroy(controller.GetSceneObject());
        engine.Step();
    }

    std::filesystem::path folder;
    Engine engine{EngineOptions{.fixedDeltaTime = 0.0}};
};

// One load, its memory: resident growth from before the files were read to after loading (the
// texts included), and the bytes counted in what stays loaded. First, so that nothing freed
// by an earlier run is reused.
void BM_ReferenceDataMemory(benchmark::State& state) {
    LoadFixture fixture;
    const double before = ResidentMegabytes();
    const ReferenceTables tables = ReferenceTables::LoadShipped();
    DataController& controller = fixture.CreateController(tables);
    double seconds = 0;
    for (auto _ : state) {
        seconds = fixture.LoadSeconds(controller);
        state.SetIterationTime(seconds);
    }
    state.counters["rss_growth_MB"] = ResidentMegabytes() - before;
    state.counters["counted_MB"] = CountedMegabytes(controller, tables);
    state.counters["text_MB"] = static_cast<double>(TextBytes(tables)) / 1e6;
}
BENCHMARK(BM_ReferenceDataMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReferenceDataLoad(benchmark::State& state) {
    const ReferenceTables& tables = ShippedTables();
    LoadFixture fixture;
    size_t players = 0;
    for (auto _ : state) {
        DataController& controller = fixture.CreateController(tables);
        state.SetIterationTime(fixture.LoadSeconds(controller));
        players = controller.VornPlayers().size();
        fixture.Remove(controller);
    }
    state.counters["players"] = static_cast<double>(players);
}
BENCHMARK(BM_ReferenceDataLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor: the six files read into memory and scanned once for separators and line feeds.
void BM_ReadAndScanTablesFloor(benchmark::State& state) {
    const std::string assets = AppPaths::ShippedAssetsPath();
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        size_t marks = 0;
        for (const char* file : TABLE_FILES) {
            std::ifstream in(assets + "/" + file, std::ios::binary | std::ios::ate);
            std::string text(static_cast<size_t>(in.tellg()), '\0');
            in.seekg(0);
            in.read(text.data(), static_cast<std::streamsize>(text.size()));
            for (char c : text)
                marks += (c == ';') | (c == '\n');
            bytes += text.size();
        }
        benchmark::DoNotOptimize(marks);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ReadAndScanTablesFloor)->Unit(benchmark::kMillisecond);

// The worker's share: splitting the six texts into rows of field views.
void BM_SplitTables(benchmark::State& state) {
    const ReferenceTables& t = ShippedTables();
    for (auto _ : state) {
        for (const auto* text : {&t.malePlayersCSV, &t.femalePlayersCSV, &t.maleTeamsCSV,
                                 &t.femaleTeamsCSV, &t.maleCoachesCSV, &t.femaleCoachesCSV})
            benchmark::DoNotOptimize(CSVReader::GetCSVData(*text, ';'));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TextBytes(t)));
}
BENCHMARK(BM_SplitTables)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tollavex

BENCHMARK_MAIN();
