// A full 1080 x 1920 screen of 40 sprites and 40 text labels (a grid of card pictures with
// their names over a background), drawn by the engine's frame loop.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchPictures.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace {

using namespace tollavex;

constexpr int kWidth = 1080, kHeight = 1920, kColumns = 5, kRows = 8;

std::shared_ptr<Texture> Art(int width, int height, double shade) {
    return bench::GradientPicture(width, height, shade);
}

struct ScreenScene {
    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60.0}};
    Graphics graphics{engine, kWidth, kHeight};

    ScreenScene() {
        Scene& scene = engine.Scenes().GetKeptScene();
        auto& cameraObject = scene.CreateObject("MainCamera");
        cameraObject.GetTransform().localPosition = {0, 0, -10};
        auto& camera = cameraObject.AddComponent<Camera>();
        camera.orthographicSize = kHeight / 200.0f;  // 100 pixels per unit
        camera.backgroundColor = Color::Black();

        // Art made for another screen size, scaled to fill this one.
        auto& background = scene.CreateObject("Background").AddComponent<SpriteRenderer>();
        background.sprite = Sprite::Create(Art(1242, 2208, 0.2), {0.5f, 0.5f}, 2208 / 19.2f);
        background.sortingOrder = -1;

        auto card = Art(300, 420, 0.9);
        const std::string names[] = {"Jérémie Castañeda", "Åsmund Øyvindsson", "Łukasz Żółć",
                                     "Renée O'Neill"};
        float cellW = 10.8f / kColumns, cellH = 19.2f / kRows;
        for (int i = 0; i < kColumns * kRows; ++i) {
            float x = -5.4f + cellW * (i % kColumns + 0.5f),
                  y = 9.6f - cellH * (i / kColumns + 0.5f);
            auto& object = scene.CreateObject("Card");
            object.GetTransform().localPosition = {x, y + 0.15f, 0};
            auto& sprite = object.AddComponent<SpriteRenderer>();
            sprite.sprite = Sprite::Create(card, {0.5f, 0.5f}, 420 / 1.9f);
            auto& labelObject = scene.CreateObject("Name");
            labelObject.GetTransform().localPosition = {x, y - 0.98f, 0};
            auto& label = labelObject.AddComponent<TextLabel>();
            label.text = names[i % 4];
            label.size = {cellW - 0.1f, 0.36f};
            label.style.fontSizePx = 26;
            label.style.color = Color::White();
            label.sortingOrder = 1;
        }
    }
};

void BM_ScreenFrame(benchmark::State& state) {
    ScreenScene scene;
    scene.engine.Step();
    for (auto _ : state)
        scene.engine.Step();
}
BENCHMARK(BM_ScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
