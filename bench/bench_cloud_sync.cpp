// The cloud save as the app runs it, over the local game services answering at once: Save()
// from the call to the slot committed, and Load() to the record applied, each with the
// 1,000-card saved record written locally as part of it; beside the floor of one atomic
// write of the slot.
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

#include "BenchSavedData.h"
#include "cloud/CloudSavedData.h"
#include "platform/engine/BackgroundPool.h"
#include "platform/engine/Log.h"
#include "storage/ByteArrayUtils.h"
#include "support/GameServicesTestKit.h"

namespace tollavex {
namespace {

using test::GameServicesTestKit;

// Steps frames without pause until `done` holds and no background work is left.
void StepUntil(GameServicesTestKit& kit, const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!(done() && BackgroundPool::Instance().IsIdle())) {
        if (std::chrono::steady_clock::now() > limit)
            throw std::runtime_error("the cloud save did not finish");
        kit.engine->Step();
    }
}

// The app signed in and past its first load, with periodic saves and loads out of the way.
struct CloudApp {
    CloudApp() : kit({.savedData = bench::MakeCollection(1000, 0)}) {
        Log::SetPrintLevel(LogLevel::Error);
        kit.cloud->deltaSaveTimeS = kit.cloud->deltaLoadTimeS = 1e9f;
        StepUntil(kit, [this] { return kit.cloud->IsFirstCloudSyncCompleted(); });
    }
    size_t Count(const char* message) const {
        size_t count = 0;
        for (const LogEntry& entry : log.Entries())
            count += entry.message == message;
        return count;
    }

    LogCapture log;
    GameServicesTestKit kit;
};

void BM_CloudSaveToSlotCommitted(benchmark::State& state) {
    CloudApp app;
    for (auto _ : state) {
        const size_t before = app.Count("Cloud save successful");
        app.kit.cloud->Save();
        StepUntil(app.kit, [&] { return app.Count("Cloud save successful") > before; });
    }
    state.counters["cards"] =
        static_cast<double>(app.kit.data->SavedData().customizedCards->size());
}
BENCHMARK(BM_CloudSaveToSlotCommitted)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CloudLoadToRecordApplied(benchmark::State& state) {
    CloudApp app;
    app.kit.cloud->Save();
    StepUntil(app.kit, [&] { return app.Count("Cloud save successful") > 0; });
    for (auto _ : state) {
        bool applied = false;
        app.kit.cloud->Load([&] { applied = app.kit.cloud->ApplyCloudSaveToLocal(); });
        StepUntil(app.kit, [&] { return applied; });
    }
}
BENCHMARK(BM_CloudLoadToRecordApplied)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: one atomic write (temporary file, flush, rename) of the slot's bytes.
void BM_SlotAtomicWrite(benchmark::State& state) {
    test::TemporaryFolder folder;
    const GameServicesFolder services(folder.Path());
    const auto bytes = ByteArrayUtils::ObjectToByteArray(CloudSavedData{"Desktop", 6.4e10});
    for (auto _ : state)
        services.WriteSlot("saved_game", bytes);
}
BENCHMARK(BM_SlotAtomicWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tollavex

BENCHMARK_MAIN();
