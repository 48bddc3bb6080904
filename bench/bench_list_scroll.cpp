// The cards list as a fan sees it: a 1080 x 1920 screen, a recycling list of 500 rows, each
// two card pictures with their names, flicked up by a finger through the input layer and the
// event system for 300 frames, every frame drawn through the interface overlay. Prints the
// median and the 95th-percentile frame time; with a path argument it also writes the last
// frame there as PNG, to look at.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchPictures.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiOverlay.h"
#include "platform/ui/UiText.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/widgets/RecyclingListView.h"

namespace {

using namespace tollavex;

constexpr int kWidth = 1080, kHeight = 1920, kRows = 500, kFrames = 300, kWarmUpFrames = 10;
constexpr float kRowHeight = 500;

// A card picture: a gradient with a disc, at the size the card renderer writes big pictures.
std::shared_ptr<Texture> CardPicture(double shade) {
    return bench::GradientPicture(600, 840, shade, "card");
}

// One card slot of a row: the picture over the name, filling `left` .. `right` of the row.
void AddSlot(Scene& scene, Transform& row, const char* name, float left, float right) {
    RectTransform& slot = CreateUiObject(scene, name, &row);
    slot.SetAnchors({left, 0}, {right, 1});
    slot.SetSizeDelta({-20, -20});
    slot.SetAnchoredPosition({0, 0});
    RectTransform& picture = CreateUiObject(scene, "Picture", &slot.GetTransform());
    picture.SetAnchors({0, 0}, {1, 1});
    picture.SetSizeDelta({0, -60});
    picture.SetAnchoredPosition({0, 30});
    picture.GetSceneObject().AddComponent<RawImage>();
    RectTransform& label = CreateUiObject(scene, "Name", &slot.GetTransform());
    label.SetAnchors({0, 0}, {1, 0});
    label.SetPivot({0.5f, 0});
    label.SetSizeDelta({0, 56});
    label.SetAnchoredPosition({0, 0});
    UiText& text = label.GetSceneObject().AddComponent<UiText>();
    text.style.fontSizePx = 40;
    text.color = Color::White();
}

class CardRows : public Component, public RecyclingListViewDataSource {
  public:
    std::vector<std::shared_ptr<Texture>> pictures;

    int GetNumberOfCells(RecyclingListView&) override { return kRows; }
    float GetCellSize(RecyclingListView&, int) override { return kRowHeight; }
    SceneObject& GetCell(RecyclingListView& list, int index) override {
        static const RecyclingListViewCellTemplate row{
            "row", [](Scene& scene, Transform* parent) -> SceneObject& {
                RectTransform& box = CreateUiObject(scene, "Row", parent);
                AddSlot(scene, box.GetTransform(), "Left", 0, 0.5f);
                AddSlot(scene, box.GetTransform(), "Right", 0.5f, 1);
                return box.GetSceneObject();
            }};
        static const char* const names[] = {"Jérémie Castañeda", "Åsmund Øyvindsson", "Łukasz Żółć",
                                            "Renée O'Neill"};
        SceneObject& cell = list.GetCellFromTemplate(row);
        for (int side = 0; side < 2; ++side) {
            Transform& slot = *cell.GetTransform().GetChild(static_cast<size_t>(side));
            int card = index * 2 + side;
            slot.GetChild(0)->GetSceneObject().GetComponent<RawImage>()->texture =
                pictures[static_cast<size_t>(card) % pictures.size()];
            slot.GetChild(1)->GetSceneObject().GetComponent<UiText>()->text =
                std::string(names[card % 4]) + " " + std::to_string(card);
        }
        return cell;
    }
};

struct ListScene {
    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60.0}};
    InputState input{engine};
    Graphics graphics{engine, kWidth, kHeight};
    UiOverlay overlay{engine};
    RecyclingListView* list = nullptr;

    ListScene() {
        Scene& scene = engine.Scenes().GetKeptScene();
        scene.CreateObject("EventSystem").AddComponent<EventSystem>();
        RectTransform& root = CreateUiObject(scene, "Canvas");
        root.GetSceneObject().AddComponent<Canvas>();
        root.GetSceneObject().AddComponent<CanvasScaler>();
        root.GetSceneObject().AddComponent<GraphicRaycaster>();

        RectTransform& background = CreateUiObject(scene, "Background", &root.GetTransform());
        background.SetAnchors({0, 0}, {1, 1});
        background.SetSizeDelta({0, 0});
        background.GetSceneObject().AddComponent<Image>().color = Color::FromBytes(18, 22, 38);

        list = &CreateRecyclingListView(scene, "Cards", &root.GetTransform());
        RectTransform& box = *list->GetSceneObject().GetComponent<RectTransform>();
        box.SetAnchors({0, 0}, {1, 1});
        box.SetSizeDelta({0, -200});  // under a title bar
        box.SetAnchoredPosition({0, -100});
        list->padding = {20, 20, 20, 20};

        CardRows& rows = scene.CreateObject("Rows").AddComponent<CardRows>();
        for (int i = 0; i < 12; ++i)
            rows.pictures.push_back(CardPicture(i / 11.0));
        list->SetDataSource(&rows);
        list->ReloadData();
    }
};

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    ListScene scene;
    scene.engine.RunFrames(kWarmUpFrames);

    // Flicks: 15 frames of a finger moving up 60 pixels a frame, then 25 frames of glide.
    std::vector<double> frameMs;
    frameMs.reserve(kFrames);
    float fingerY = 500;
    for (int frame = 0; frame < kFrames; ++frame) {
        int phase = frame % 40;
        if (phase == 0) {
            fingerY = 500;
            scene.input.InjectPointerDown({540, fingerY});
        } else if (phase < 15) {
            fingerY += 60;
            scene.input.InjectPointerMove({540, fingerY});
        } else if (phase == 15) {
            scene.input.InjectPointerUp({540, fingerY});
        }
        auto start = std::chrono::steady_clock::now();
        scene.engine.Step();
        auto end = std::chrono::steady_clock::now();
        frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }

    double mean = 0;
    for (double ms : frameMs)
        mean += ms;
    mean /= static_cast<double>(frameMs.size());
    float scrolled = scene.list->scrollRect->content->GetAnchoredPosition().y;
    std::printf("list scroll, %d rows, %d frames at %dx%d\n", kRows, kFrames, kWidth, kHeight);
    std::printf("  median frame  %7.2f ms\n", Percentile(frameMs, 0.5));
    std::printf("  p95 frame     %7.2f ms   (target: under 6 ms on two cores)\n",
                Percentile(frameMs, 0.95));
    std::printf("  worst frame   %7.2f ms\n", Percentile(frameMs, 1.0));
    std::printf("  mean frame    %7.2f ms\n", mean);
    std::printf("  scrolled      %7.0f units (%.1f rows), %d cells made\n", scrolled,
                scrolled / kRowHeight, scene.list->GetCreatedCellCount());
    if (argc > 1) {
        std::vector<uint8_t> png = ImageCodec::EncodePNG(*scene.graphics.GetScreen().GetTexture());
        std::ofstream(argv[1], std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    }
    return 0;
}
