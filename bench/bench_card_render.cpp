// What the editor's save costs per card: photographing the big and the small layout into
// 1024-pixel-high pictures and encoding both as PNG; and building a design from its template.
// Figures with a target print it beside them (target_ms, target_smaller_pct): the target has
// two cores, so run with `taskset -c 0,1`. Encoding uses threads: times are wall clock.
#include <benchmark/benchmark.h>

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <filesystem>
#include <future>
#include <memory>
#include <vector>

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

size_t OpenCvPngSize(const Texture& picture) {
    cv::Mat bgra(picture.GetHeight(), picture.GetWidth(), CV_8UC4);
    for (int y = 0; y < bgra.rows; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(picture.GetData() + y * picture.GetStride());
        auto* out = bgra.ptr<uint8_t>(y);
        for (int x = 0; x < bgra.cols; ++x, out += 4) {
            const uint32_t v = row[x], a = v >> 24;
            const auto straight = [a](uint32_t c) {
                return static_cast<uint8_t>(a == 0 ? c : std::min<uint32_t>(255, c * 255 / a));
            };
            out[0] = straight(v & 0xFF), out[1] = straight((v >> 8) & 0xFF),
            out[2] = straight((v >> 16) & 0xFF), out[3] = static_cast<uint8_t>(a);
        }
    }
    std::vector<uint8_t> file;
    cv::imencode(".png", bgra, file);
    return file.size();
}

void BM_CardPicturePair(benchmark::State& state) {
    Bench bench;
    if (!bench.cardTemplate)
        return state.SkipWithError("no design 2206");
    CardPictureMaker maker(bench.engine, bench.engine.Scenes().GetKeptScene());
    KELCardCustomizer* card = maker.Build(bench.cardTemplate, CustomizedCard{}, bench.options);
    maker.ShowLayout(*card, false, 240);
    maker.ShowLayout(*card, true, 240);
    const auto show = [card](bool big) {
        card->bigObject->SetActive(big);
        card->smallObject->SetActive(!big);
    };
    size_t bytes = 0;
    for (auto _ : state) {
        // In the order the editor's save runs them: the big picture is encoded on another
        // thread while the small layout is photographed.
        show(true);
        const std::shared_ptr<Texture> big = maker.Photograph();
        auto bigPNG =
            std::async(std::launch::async, [&big] { return ImageCodec::EncodePNG(*big); });
        show(false);
        const std::shared_ptr<Texture> small = maker.Photograph();
        const std::vector<uint8_t> smallPNG = ImageCodec::EncodePNG(*small);
        bytes += bigPNG.get().size() + smallPNG.size();
        benchmark::DoNotOptimize(smallPNG.data());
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
    // The writer the app had before, on the same pixels: OpenCV's with its speed settings
    // (zlib level 1, the Sub filter on every row, run-length matching).
    const size_t before = OpenCvPngSize(*picture);
    state.counters["png_kB"] = static_cast<double>(bytes) / 1000.0;
    state.counters["opencv_kB"] = static_cast<double>(before) / 1000.0;
    state.counters["smaller_pct"] = 100.0 * (1.0 - static_cast<double>(bytes) / before);
    state.counters["target_ms"] = 12;
    state.counters["target_smaller_pct"] = 20;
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
