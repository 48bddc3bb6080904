// 100,000 actions posted to the main-thread dispatcher from 4 threads, then drained in one frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "storage/threading/MainThreadDispatcher.h"

namespace {

constexpr int kPosterCount = 4;
constexpr int kActionCount = 100000;

void BM_PostFromFourThreadsAndDrain(benchmark::State& state) {
    tollavex::Engine engine(tollavex::EngineOptions{.fixedDeltaTime = 1.0 / 60.0});
    auto& dispatcher = engine.Scenes()
                           .GetKeptScene()
                           .CreateObject("Dispatcher")
                           .AddComponent<tollavex::MainThreadDispatcher>();
    engine.Step();  // the dispatcher's first frame starts it

    int64_t ran = 0;
    for (auto _ : state) {
        std::vector<std::thread> posters;
        for (int t = 0; t < kPosterCount; ++t) {
            posters.emplace_back([&] {
                for (int i = 0; i < kActionCount / kPosterCount; ++i)
                    dispatcher.Add([&ran] { ++ran; });
            });
        }
        for (auto& p : posters)
            p.join();
        engine.Step();
    }
    if (ran != static_cast<int64_t>(state.iterations()) * kActionCount)
        state.SkipWithError("not every action ran exactly once");
    state.SetItemsProcessed(ran);
}
BENCHMARK(BM_PostFromFourThreadsAndDrain)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
