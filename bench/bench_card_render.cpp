// What the editor's save costs per card: photographing the big and the small layout into
// 1024-pixel-high pictures and encoding both as PNG; and building a design from its template.
// Figures with a target print it beside them (target_ms, target_kB): the target machine has
// two cores, so run with `taskset -c 0,1`. Encoding uses threads: times are wall clock.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "cards/designs/CardDesignCatalog.h"
#include "cards/designs/CardPictureMaker.h"
#include "cards/designs/CardTemplateBuilder.h"
#include "cards/renderer/KELCardCustomizer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"

namespace tollavex {
namespace {

constexpr const char* PORTRAIT = "/usr/lib/python3/dist-packages/skimage/data/astronaut.png";

struct Bench {
    Bench() {
        for (const auto& design : CardDesignCatalog::LoadDesigns())
            if (design.id == 2206)
                cardTemplate = CardTemplateBuilder::MakeTemplate(design);
        if (std::filesystem::exists(PORTRAIT))
            options.playerPicturePath = PORTRAIT;
    }
    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60}};
    ObjectTemplate cardTemplate;
    CardPictureMaker::Options options;
};

void BM_CardPicturePair(benchmark::State& state) {
    Bench bench;
    if (!bench.cardTemplate)
        return state.SkipWithError("no design 2206");
    CardPictureMaker maker(bench.engine, bench.engine.Scenes().GetKeptScene());
    KELCardCustomizer* card = maker.Build(bench.cardTemplate, CustomizedCard{}, bench.options);
    maker.ShowLayout(*card, false, 240);
    maker.ShowLayout(*card, true, 240);
    size_t bytes = 0;
    for (auto _ : state) {
        CardPictures pictures;
        for (bool big : {true, false}) {
            card->bigObject->SetActive(big);
            card->smallObject->SetActive(!big);
            (big ? pictures.big : pictures.small) = maker.Photograph();
        }
        const CardPNGs pngs = CardPictureWriter::EncodePNGs(pictures);
        bytes += pngs.big.size() + pngs.small.size();
        benchmark::DoNotOptimize(pngs.big.data());
    }
    state.counters["png_kB_per_pair"] =
        benchmark::Counter(static_cast<double>(bytes) / 1000.0 / state.iterations());
    state.counters["target_ms"] = 25;
    maker.Discard(*card);
}
BENCHMARK(BM_CardPicturePair)->Unit(benchmark::kMillisecond)->UseRealTime();

// The render alone, big layout, for telling it apart from the encoding.
void BM_CardPhotographBig(benchmark::State& state) {
    Bench bench;
    if (!bench.cardTemplate)
        return state.SkipWithError("no design 2206");
    CardPictureMaker maker(bench.engine, bench.engine.Scenes().GetKeptScene());
    KELCardCustomizer* card = maker.Build(bench.cardTemplate, CustomizedCard{}, bench.options);
    maker.ShowLayout(*card, true, 240);
    for (auto _ : state)
        benchmark::DoNotOptimize(maker.Photograph());
    maker.Discard(*card);
}
BENCHMARK(BM_CardPhotographBig)->Unit(benchmark::kMillisecond);

// One picture's encoding, on one core.
void BM_CardEncodeBig(benchmark::State& state) {
    Bench bench;
    if (!bench.cardTemplate)
        return state.SkipWithError("no design 2206");
    CardPictureMaker maker(bench.engine, bench.engine.Scenes().GetKeptScene());
    KELCardCustomizer* card = maker.Build(bench.cardTemplate, CustomizedCard{}, bench.options);
    maker.ShowLayout(*card, true, 240);
    auto picture = maker.Photograph();
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = ImageCodec::EncodePNG(*picture).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["png_kB"] = static_cast<double>(bytes) / 1000.0;
    state.counters["target_ms"] = 12;
    // 20 % under the 806 kB that OpenCV's writer (zlib level 1, Sub rows) made of this card.
    state.counters["target_kB"] = 645;
    maker.Discard(*card);
}
BENCHMARK(BM_CardEncodeBig)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CardBuildAndBind(benchmark::State& state) {
    Bench bench;
    if (!bench.cardTemplate)
        return state.SkipWithError("no design 2206");
    CardPictureMaker maker(bench.engine, bench.engine.Scenes().GetKeptScene());
    // The first card paints the artwork; keep one alive so the others share it, as in the editor.
    KELCardCustomizer* keeper = maker.Build(bench.cardTemplate, CustomizedCard{}, bench.options);
    for (auto _ : state) {
        KELCardCustomizer* card = maker.Build(bench.cardTemplate, CustomizedCard{}, bench.options);
        maker.Discard(*card);
    }
    maker.Discard(*keeper);
}
BENCHMARK(BM_CardBuildAndBind)->Unit(benchmark::kMillisecond);

// The first card of a design: painting its art for both layouts (faces, overlays, photo
// masks) and building it; later cards share the art. Argument: the design id.
void BM_CardFirstOfADesign(benchmark::State& state) {
    const auto design =
        CardDesignCatalog::FindDesign(CardDesignCatalog::LoadDesigns(), state.range(0));
    if (!design)
        return state.SkipWithError("no such design");
    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60}};
    CardPictureMaker maker(engine, engine.Scenes().GetKeptScene());
    for (auto _ : state) {
        KELCardCustomizer* card =
            maker.Build(CardTemplateBuilder::MakeTemplate(*design), CustomizedCard{}, {});
        maker.Discard(*card);
    }
}
// A plain tier, a polished rare one and the specials with the most to draw.
BENCHMARK(BM_CardFirstOfADesign)
    ->Arg(2201)
    ->Arg(2206)
    ->Arg(2308)
    ->Arg(2310)
    ->Arg(2409)
    ->Arg(2410)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tollavex

BENCHMARK_MAIN();
