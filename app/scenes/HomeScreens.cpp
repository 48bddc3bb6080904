#include "scenes/HomeScreens.h"

#include <string>

#include "collection/CardItem.h"
#include "collection/CardsSceneManager.h"
#include "input/touch/GraphicRaycasterTouchable.h"
#include "input/widgets/UiFactory.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/RecyclingListView.h"
#include "scenes/HomeTabs.h"
#include "scenes/SettingsScreen.h"
#include "services/screen/PinToSafeArea.h"

namespace tollavex {

namespace {

constexpr float TAB_BAR_HEIGHT = 180;
constexpr float HEADER_HEIGHT = 200;

// One slot of a cards row: the picture over the name; the whole slot is the button.
void CardSlot(Scene& scene, RectTransform& row, const std::string& name, Vector2 anchorMin,
              Vector2 anchorMax) {
    RectTransform& slot = ui::Box(scene, name, row, anchorMin, anchorMax, {20, 10}, {-20, -10});
    ui::Fill(slot, Color{0, 0, 0, 0});  // the whole slot takes the tap
    auto& item = slot.GetSceneObject().AddComponent<CardItem>();
    item.canvasGroup = slot.GetSceneObject().AddComponent<CanvasGroup>();
    item.button = slot.GetSceneObject().AddComponent<Button>();
    RectTransform& picture = ui::Box(scene, "Picture", slot, {0, 0}, {1, 1}, {0, 70}, {0, 0});
    Image& image = picture.GetSceneObject().AddComponent<Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    item.cardImage = image;
    RectTransform& label = ui::Box(scene, "Name", slot, {0, 0}, {1, 0}, {0, 0}, {0, 64});
    UiText& text = ui::Text(label, "", 44, ui::TEXT, 500);
    text.raycastTarget = false;
    item.nameText = text;
}

SceneObject& CardRow(Scene& scene, Transform* parent) {
    RectTransform& row = CreateUiObject(scene, "CardRow", parent);
    CardSlot(scene, row, "Left", {0, 0}, {0.5f, 1});
    CardSlot(scene, row, "Right", {0.5f, 0}, {1, 1});
    return row.GetSceneObject();
}

void CardsScreen(Scene& scene, RectTransform& screen) {
    RectTransform& header =
        ui::Box(scene, "Header", screen, {0, 1}, {1, 1}, {60, -HEADER_HEIGHT}, {-60, 0});
    UiText& title = ui::Text(header, "My Cards", 96, ui::TEXT, 400, "Bebas Neue");
    title.style.alignH = TextAlignH::Left;

    auto& manager = screen.GetSceneObject().AddComponent<CardsSceneManager>();
    ui::TextButton(scene, "NewCardButton", header, {1, 0.5f}, {-170, 0}, {340, 120}, "+ New card",
                   ui::ACCENT, ui::ON_ACCENT, [&manager] { manager.OnAddButtonClicked(); });

    RecyclingListView& list = CreateRecyclingListView(scene, "CardsList", &screen.GetTransform());
    ui::Place(*list.GetSceneObject().GetComponent<RectTransform>(), {0, 0}, {1, 1}, {20, 0},
              {-20, -HEADER_HEIGHT});
    list.spacing = 10;
    manager.scroller = list;
    manager.cardRowItemTemplate = {
        "CardRow", [](Scene& s, Transform* parent) -> SceneObject& { return CardRow(s, parent); }};

    RectTransform& empty =
        ui::Box(scene, "NoCards", screen, {0, 0.35f}, {1, 0.65f}, {80, 0}, {-80, 0});
    UiText& message = ui::Text(empty, "No cards yet.\nTap + New card to make your first one.", 56,
                               ui::TEXT_MUTED);
    message.style.wrap = true;
    message.raycastTarget = false;
    manager.noDataContainer = empty.GetSceneObject();
    empty.GetSceneObject().SetActive(false);
}

void ComingSoonScreen(Scene& scene, RectTransform& screen, const std::string& title,
                      const std::string& line) {
    RectTransform& header =
        ui::Box(scene, "Header", screen, {0, 1}, {1, 1}, {60, -HEADER_HEIGHT}, {-60, 0});
    UiText& heading = ui::Text(header, title, 96, ui::TEXT, 400, "Bebas Neue");
    heading.style.alignH = TextAlignH::Left;
    RectTransform& body = ui::Box(scene, "Soon", screen, {0, 0.4f}, {1, 0.6f}, {80, 0}, {-80, 0});
    UiText& text = ui::Text(body, line, 52, ui::TEXT_MUTED);
    text.style.wrap = true;
}

}  // namespace

void BuildHomeScreens(Scene& scene) {
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.GetTransform().localPosition = {0, 0, -10};
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 9.6f;
    ui::PaintBackground(camera, ui::INK);

    RectTransform& root = CreateScaledCanvas(scene, "HomeCanvas");
    root.GetSceneObject().AddComponent<GraphicRaycasterTouchable>();

    RectTransform& safe = ui::Box(scene, "SafeArea", root, {0, 0}, {1, 1});
    auto& pin = safe.GetSceneObject().AddComponent<PinToSafeArea>();
    pin.rectTransform = safe;

    RectTransform& screens =
        ui::Box(scene, "Screens", safe, {0, 0}, {1, 1}, {0, TAB_BAR_HEIGHT}, {0, 0});
    RectTransform& bar =
        ui::Box(scene, "TabBar", safe, {0, 0}, {1, 0}, {0, 0}, {0, TAB_BAR_HEIGHT});
    ui::Fill(bar, ui::PANEL);

    auto& tabs = safe.GetSceneObject().AddComponent<HomeTabs>();
    const char* names[] = {"Cards", "Teams", "Draft", "Settings"};
    for (int i = 0; i < 4; ++i) {
        RectTransform& screen =
            ui::Box(scene, std::string(names[i]) + "Screen", screens, {0, 0}, {1, 1});
        if (i == 0)
            CardsScreen(scene, screen);
        if (i == 1)
            ComingSoonScreen(scene, screen, "My Teams",
                             "Build teams from your cards on a formation board.");
        if (i == 2)
            ComingSoonScreen(scene, screen, "Draft", "Draft a team from random real players.");
        if (i == 3)
            BuildSettingsScreen(scene, screen);

        const float width = 1.0f / 4;
        RectTransform& tab = ui::Box(scene, std::string(names[i]) + "Tab", bar, {width * i, 0},
                                     {width * (i + 1), 1}, {8, 12}, {-8, -12});
        Image& lit = ui::Fill(tab, ui::PANEL);
        Button& button = tab.GetSceneObject().AddComponent<Button>();
        button.AddOnClickListener([&tabs, i] { tabs.Select(static_cast<size_t>(i)); });
        RectTransform& label = ui::Box(scene, "Label", tab, {0, 0}, {1, 1});
        UiText& text = ui::Text(label, names[i], 60, ui::TEXT, 400, "Bebas Neue");
        text.raycastTarget = false;
        tabs.tabs.push_back({screen.GetSceneObject(), lit, text});
    }
}

}  // namespace tollavex
