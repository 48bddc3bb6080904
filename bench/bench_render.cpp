// A card-sized scene (730 x 1024 target; 10 sprites, one mask, 17 text labels laid out like a
// collectible card) rendered off screen and encoded as PNG, beside the floor of one copy of
// the target's pixels.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace {

using namespace tollavex;

constexpr int kWidth = 730, kHeight = 1024;

// Card art drawn with cairo: gradients, stripes and discs at sizes other than the target's,
// so every sprite is resampled as real art would be.
std::shared_ptr<Texture> Art(int width, int height, double hue, bool window = false) {
    auto texture = Texture::Create(width, height, "art");
    CairoContextPtr context(cairo_create(texture->GetSurface()));
    cairo_t* cr = context.get();
    CairoPatternPtr gradient(cairo_pattern_create_linear(0, 0, width * 0.3, height));
    cairo_pattern_add_color_stop_rgb(gradient.get(), 0, 0.9, 0.75 * hue, 0.3);
    cairo_pattern_add_color_stop_rgb(gradient.get(), 1, 0.35 * hue, 0.2, 0.5);
    cairo_set_source(cr, gradient.get());
    if (window) {
        // A frame: transparent in the middle.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(cr, 0, 0, width, height);
        cairo_rectangle(cr, width * 0.06, height * 0.05, width * 0.88, height * 0.9);
        cairo_fill(cr);
    } else {
        cairo_paint(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
        for (int i = 0; i < 24; ++i) {
            cairo_move_to(cr, i * width / 12.0 - width, 0);
            cairo_line_to(cr, i * width / 12.0, height);
            cairo_set_line_width(cr, width / 40.0);
            cairo_stroke(cr);
        }
        cairo_set_source_rgba(cr, 0.2, 0.4, 0.9, 0.8);
        cairo_arc(cr, width * 0.6, height * 0.4, std::min(width, height) * 0.3, 0, 6.2832);
        cairo_fill(cr);
    }
    context.reset();
    texture->MarkDirty();
    return texture;
}

// The photo window: a rounded shape whose anti-aliased alpha is the mask.
std::shared_ptr<Texture> WindowShape(int size) {
    auto texture = Texture::Create(size, size, "window");
    CairoContextPtr context(cairo_create(texture->GetSurface()));
    cairo_t* cr = context.get();
    double r = size * 0.2;
    cairo_arc(cr, size - r, r, r, -1.5708, 0);
    cairo_arc(cr, size / 2.0, size * 0.5, size / 2.0, 0, 3.1416);
    cairo_arc(cr, r, r, r, 3.1416, 4.7124);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    context.reset();
    texture->MarkDirty();
    return texture;
}

struct CardScene {
    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60.0}};
    Camera* camera = nullptr;
    std::vector<TextLabel*> labels;

    CardScene() {
        Scene& scene = engine.Scenes().GetKeptScene();
        auto& cameraObject = scene.CreateObject("CardScreenshotCamera");
        cameraObject.GetTransform().localPosition = {0, 0, -10};
        camera = &cameraObject.AddComponent<Camera>();
        camera->orthographicSize = kHeight / 200.0f;  // 100 pixels per unit
        camera->targetTexture = RenderTarget::Create(kWidth, kHeight);

        auto sprite = [&](std::shared_ptr<Texture> texture, Vector3 position, float worldHeight,
                          int order,
                          SpriteMaskInteraction interaction =
                              SpriteMaskInteraction::None) -> SpriteRenderer& {
            auto& object = scene.CreateObject("Sprite");
            object.GetTransform().localPosition = position;
            auto& renderer = object.AddComponent<SpriteRenderer>();
            float ppu = texture->GetHeight() / worldHeight;
            renderer.sprite = Sprite::Create(std::move(texture), {0.5f, 0.5f}, ppu);
            renderer.sortingOrder = order;
            renderer.maskInteraction = interaction;
            return renderer;
        };
        sprite(Art(800, 1122, 1.0), {0, 0, 0}, 10.24f, 0);  // background
        sprite(Art(512, 512, 0.5), {0.9f, 1.6f, 0}, 5.0f, 1,
               SpriteMaskInteraction::VisibleInsideMask);  // photo
        sprite(Art(360, 1024, 0.8), {-2.6f, 1.8f, 0}, 4.0f, 2).color = {1, 1, 1,
                                                                        0.5f};  // side glow
        sprite(Art(120, 80, 0.3), {-2.4f, 0.9f, 0}, 0.6f, 3);                   // flag
        sprite(Art(128, 128, 0.7), {-2.4f, 0.0f, 0}, 0.8f, 3);                  // club badge
        sprite(Art(64, 64, 0.9), {-2.4f, -0.9f, 0}, 0.5f, 3);                   // chemistry style
        sprite(Art(600, 8, 0.2), {0, -1.1f, 0}, 0.04f, 3);                      // divider
        sprite(Art(8, 300, 0.2), {0, -2.8f, 0}, 2.6f, 3);                       // divider
        sprite(Art(730, 400, 0.6), {0, -3.2f, 0}, 4.0f, 4).color = {1, 1, 1, 0.25f};  // lower sheen
        sprite(Art(750, 1052, 0.4, true), {0, 0, 0}, 10.24f, 5);                      // frame

        auto& maskObject = scene.CreateObject("PhotoMask");
        maskObject.GetTransform().localPosition = {0.9f, 1.6f, 0};
        auto& mask = maskObject.AddComponent<SpriteMask>();
        mask.sprite = Sprite::Create(WindowShape(400), {0.5f, 0.5f}, 400 / 4.8f);

        auto label = [&](const std::string& text, Vector3 position, Vector2 size, double px,
                         int weight = 700) {
            auto& object = scene.CreateObject("Label");
            object.GetTransform().localPosition = position;
            auto& l = object.AddComponent<TextLabel>();
            l.text = text;
            l.size = size;
            l.sortingOrder = 6;
            l.style.fontFamily = "Bebas Neue";
            l.style.weight = weight;
            l.style.fontSizePx = px;
            l.style.color = Color::FromBytes(60, 40, 10);
            labels.push_back(&l);
        };
        label("91", {-2.4f, 3.6f, 0}, {1.6f, 1.2f}, 110);
        label("ST", {-2.4f, 2.6f, 0}, {1.6f, 0.7f}, 60);
        label("91", {-2.9f, 4.3f, 0}, {0.8f, 0.5f}, 40);
        label("ST", {-2.2f, 4.3f, 0}, {0.8f, 0.5f}, 30);
        label("Jérémie-Åsmund Øyvindsson-Castañeda", {0, -0.6f, 0}, {6.2f, 0.8f}, 60);
        labels.back()->style.autoSize = true;
        labels.back()->style.maxSizePx = 70;
        const char* names[] = {"PAC", "SHO", "PAS", "DRI", "DEF", "PHY"};
        for (int i = 0; i < 6; ++i) {
            float x = i < 3 ? -1.6f : 1.6f, y = -1.7f - (i % 3) * 0.8f;
            label(std::to_string(70 + i * 4), {x - 0.6f, y, 0}, {1.0f, 0.7f}, 52);
            label(names[i], {x + 0.5f, y, 0}, {1.2f, 0.7f}, 44, 400);
        }
    }

    // New texts each time, so every label is laid out again (a card is rendered once).
    void ChangeTexts(int64_t round) {
        for (size_t i = 0; i < labels.size(); ++i) {
            std::string& text = labels[i]->text;
            text.back() = static_cast<char>('0' + (round + static_cast<int64_t>(i)) % 10);
        }
    }
};

void BM_CardRenderCold(benchmark::State& state) {
    CardScene card;
    int64_t round = 0;
    for (auto _ : state) {
        card.ChangeTexts(++round);
        card.camera->Render();
    }
}
BENCHMARK(BM_CardRenderCold)->Unit(benchmark::kMillisecond);

void BM_CardRenderSameTexts(benchmark::State& state) {
    CardScene card;
    card.camera->Render();
    for (auto _ : state)
        card.camera->Render();
}
BENCHMARK(BM_CardRenderSameTexts)->Unit(benchmark::kMillisecond);

void BM_CardReadBackAndEncodePNG(benchmark::State& state) {
    CardScene card;
    card.camera->Render();
    size_t bytes = 0;
    for (auto _ : state) {
        auto picture = card.camera->targetTexture->ReadPixels(card.camera->GetPixelRect());
        bytes = ImageCodec::EncodePNG(*picture).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["png_kB"] = static_cast<double>(bytes) / 1024;
}
// The encoder may use threads: times are wall clock.
BENCHMARK(BM_CardReadBackAndEncodePNG)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: one copy of the target's pixels.
void BM_CopyTargetPixels(benchmark::State& state) {
    CardScene card;
    card.camera->Render();
    auto& pixels = card.camera->targetTexture->GetTexture();
    std::vector<uint8_t> copy(static_cast<size_t>(pixels->GetStride()) * pixels->GetHeight());
    for (auto _ : state) {
        std::memcpy(copy.data(), pixels->GetData(), copy.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(copy.size()));
}
BENCHMARK(BM_CopyTargetPixels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
