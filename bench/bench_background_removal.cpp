// Background removal of a 512-pixel player photo as the card editor runs it: reading the
// network from the model file, and one cut-out (segmentation, compositor, read-back, trim)
// with the network already loaded.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "cards/photo/BackgroundRemoval.h"
#include "cards/photo/PlayerPhotoPipeline.h"
#include "cards/pictures/SpriteUtils.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "platform/media/MediaPicture.h"
#include "platform/media/PersonSegmentation.h"

namespace {

using namespace tollavex;

const char* PORTRAIT = "/usr/lib/python3/dist-packages/skimage/data/astronaut.png";

bool Ready(benchmark::State& state) {
    if (!std::filesystem::is_regular_file(PersonSegmentation::DefaultModelPath())) {
        state.SkipWithError("no person segmentation model; run tools/setup.sh");
        return false;
    }
    return true;
}

void BM_ModelLoad(benchmark::State& state) {
    if (!Ready(state))
        return;
    for (auto _ : state) {
        PersonSegmentation segmentation;
        segmentation.Load();
        benchmark::DoNotOptimize(segmentation.IsLoaded());
    }
}
BENCHMARK(BM_ModelLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RemoveBackground512(benchmark::State& state) {
    if (!Ready(state))
        return;
    auto photo = MediaPicture::LoadPicture(PORTRAIT, PlayerPhotoPipeline::MAX_PLAYER_TEXTURE_SIZE);
    if (!photo) {
        state.SkipWithError("the test portrait is missing; run tools/setup.sh");
        return;
    }
    PersonSegmentation segmentation;
    segmentation.Load();
    PhotoCompositorMaterial material;
    std::shared_ptr<RenderTarget> target;
    for (auto _ : state) {
        auto composite =
            BackgroundRemoval::RemoveBackground(*photo, segmentation, material, target);
        auto sprite = SpriteUtils::TrimmedSprite(composite, CustomizedCardUtils::TRIM_MIN_ALPHA);
        benchmark::DoNotOptimize(sprite);
    }
    state.counters["pixels"] = photo->GetWidth() * photo->GetHeight();
}
BENCHMARK(BM_RemoveBackground512)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
