#include "scenes/HomeScreens.h"

#include <cmath>
#include <string>

#include "collection/CardItem.h"
#include "collection/CardsSceneManager.h"
#include "core/singleton/Singleton.h"
#include "draft/game/DraftGameMode.h"
#include "draft/list/DraftItem.h"
#include "draft/list/DraftSceneManager.h"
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
#include "scenes/ContentLibrary.h"
#include "scenes/HomeTabs.h"
#include "scenes/SettingsScreen.h"
#include "services/screen/PinToSafeArea.h"
#include "teams/list/TeamItem.h"
#include "teams/list/TeamsSceneManager.h"

namespace tollavex {

namespace {

constexpr float TAB_BAR_HEIGHT = 180;
constexpr float HEADER_HEIGHT = 200;
constexpr size_t TEAMS_TAB = 1;
constexpr size_t DRAFT_TAB = 2;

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

// One team of a teams row: the picture over the name and the team's figures.
void TeamSlot(Scene& scene, RectTransform& row, const std::string& name, Vector2 anchorMin,
              Vector2 anchorMax) {
    RectTransform& slot = ui::Box(scene, name, row, anchorMin, anchorMax, {20, 10}, {-20, -10});
    ui::Fill(slot, Color{0, 0, 0, 0});  // the whole slot takes the tap
    auto& item = slot.GetSceneObject().AddComponent<TeamItem>();
    item.canvasGroup = slot.GetSceneObject().AddComponent<CanvasGroup>();
    item.button = slot.GetSceneObject().AddComponent<Button>();
    RectTransform& picture = ui::Box(scene, "Picture", slot, {0, 0}, {1, 1}, {0, 112}, {0, 0});
    Image& image = picture.GetSceneObject().AddComponent<Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    item.teamImage = image;
    RectTransform& label = ui::Box(scene, "Name", slot, {0, 0}, {1, 0}, {0, 50}, {0, 110});
    UiText& text = ui::Text(label, "", 44, ui::TEXT, 500);
    text.raycastTarget = false;
    item.nameText = text;
    RectTransform& figures = ui::Box(scene, "Strength", slot, {0, 0}, {1, 0}, {0, 0}, {0, 48});
    UiText& strength = ui::Text(figures, "", 36, ui::ACCENT);
    strength.raycastTarget = false;
    item.strengthText = strength;
}

SceneObject& TeamRow(Scene& scene, Transform* parent) {
    RectTransform& row = CreateUiObject(scene, "TeamRow", parent);
    TeamSlot(scene, row, "Left", {0, 0}, {0.5f, 1});
    TeamSlot(scene, row, "Right", {0.5f, 0}, {1, 1});
    return row.GetSceneObject();
}

void TeamsScreen(Scene& scene, RectTransform& screen) {
    RectTransform& header =
        ui::Box(scene, "Header", screen, {0, 1}, {1, 1}, {60, -HEADER_HEIGHT}, {-60, 0});
    UiText& title = ui::Text(header, "My Teams", 96, ui::TEXT, 400, "Bebas Neue");
    title.style.alignH = TextAlignH::Left;

    auto& manager = screen.GetSceneObject().AddComponent<TeamsSceneManager>();
    if (auto* library = Singleton::GetFirst<ContentLibrary>())
        manager.formations = library->Formations();
    ui::TextButton(scene, "NewTeamButton", header, {1, 0.5f}, {-170, 0}, {340, 120}, "+ New team",
                   ui::ACCENT, ui::ON_ACCENT, [&manager] { manager.OnAddButtonClicked(); });

    RecyclingListView& list = CreateRecyclingListView(scene, "TeamsList", &screen.GetTransform());
    ui::Place(*list.GetSceneObject().GetComponent<RectTransform>(), {0, 0}, {1, 1}, {20, 0},
              {-20, -HEADER_HEIGHT});
    list.spacing = 10;
    manager.scroller = list;
    manager.teamRowItemTemplate = {
        "TeamRow", [](Scene& s, Transform* parent) -> SceneObject& { return TeamRow(s, parent); }};

    RectTransform& empty =
        ui::Box(scene, "NoTeams", screen, {0, 0.35f}, {1, 0.65f}, {80, 0}, {-80, 0});
    UiText& message = ui::Text(empty, "No teams yet.\nTap + New team to build your first one.", 56,
                               ui::TEXT_MUTED);
    message.style.wrap = true;
    message.raycastTarget = false;
    manager.noDataContainer = empty.GetSceneObject();
    empty.GetSceneObject().SetActive(false);
}

// One mode's entry of the Draft tab: a panel with a fan of cards, the mode's name and what it
// deals from, and the play and leaderboard controls.
SceneObject& DraftEntry(Scene& scene, Transform* parent, DraftGameMode mode) {
    std::string cellName = DraftModes::Name(mode);
    std::erase(cellName, ' ');
    RectTransform& cell = CreateUiObject(scene, cellName + "Entry", parent);
    RectTransform& panel = ui::Box(scene, "Panel", cell, {0, 0}, {1, 1}, {20, 20}, {-20, -20});
    ui::Fill(panel, ui::PANEL);
    auto& item = cell.GetSceneObject().AddComponent<DraftItem>();
    item.draftGameMode = mode;
    item.leaderboardId = DraftModes::LeaderboardId(mode);

    // Five face-down cards fanned out, the draft's five options.
    RectTransform& fan = ui::Box(scene, "Cards", panel, {0, 0.58f}, {1, 1}, {0, 0}, {0, -20});
    for (int i = 0; i < 5; ++i) {
        const float x = static_cast<float>(i - 2) * 150.0f;
        const float y = -std::abs(static_cast<float>(i - 2)) * 18.0f;
        RectTransform& card =
            ui::FixedBox(scene, "Card" + std::to_string(i), fan, {0.5f, 0.5f}, {x, y}, {130, 182});
        ui::Fill(card, i == 2 ? ui::ACCENT : ui::PANEL_LIGHT).raycastTarget = false;
        RectTransform& inner = ui::Box(scene, "Face", card, {0, 0}, {1, 1}, {10, 10}, {-10, -10});
        ui::Fill(inner, i == 2 ? ui::ACCENT_DARK : ui::INK).raycastTarget = false;
    }

    RectTransform& name = ui::Box(scene, "Name", panel, {0, 0.42f}, {1, 0.58f}, {50, 0}, {-50, 0});
    UiText& nameText = ui::Text(name, DraftModes::Name(mode), 110, ui::TEXT, 400, "Bebas Neue");
    nameText.raycastTarget = false;
    item.nameText = nameText;
    RectTransform& about =
        ui::Box(scene, "About", panel, {0, 0.32f}, {1, 0.42f}, {50, 0}, {-50, 0});
    UiText& aboutText = ui::Text(about, DraftModes::Description(mode), 46, ui::TEXT_MUTED);
    aboutText.raycastTarget = false;
    item.descriptionText = aboutText;

    ui::TextButton(scene, "Play", panel, {0.5f, 0}, {-170, 100}, {560, 130}, "Play", ui::ACCENT,
                   ui::ON_ACCENT, [&item] { item.OnPlayClicked(); });
    ui::TextButton(scene, "Leaderboard", panel, {0.5f, 0}, {300, 100}, {340, 130}, "Leaderboard",
                   ui::PANEL_LIGHT, ui::TEXT, [&item] { item.OnLeaderboardClicked(); });
    return cell.GetSceneObject();
}

void DraftScreen(Scene& scene, RectTransform& screen) {
    RectTransform& header =
        ui::Box(scene, "Header", screen, {0, 1}, {1, 1}, {60, -HEADER_HEIGHT}, {-60, 0});
    UiText& title = ui::Text(header, "Draft", 96, ui::TEXT, 400, "Bebas Neue");
    title.style.alignH = TextAlignH::Left;

    auto& manager = screen.GetSceneObject().AddComponent<DraftSceneManager>();
    if (auto* library = Singleton::GetFirst<ContentLibrary>())
        manager.formations = library->Formations();
    RecyclingListView& list = CreateRecyclingListView(scene, "DraftList", &screen.GetTransform());
    ui::Place(*list.GetSceneObject().GetComponent<RectTransform>(), {0, 0}, {1, 1}, {20, 0},
              {-20, -HEADER_HEIGHT});
    list.spacing = 10;
    manager.scroller = list;
    auto entry = [](DraftGameMode mode) {
        return RecyclingListViewCellTemplate{"DraftEntry" + DraftModes::LeaderboardId(mode),
                                             [mode](Scene& s, Transform* parent) -> SceneObject& {
                                                 return DraftEntry(s, parent, mode);
                                             }};
    };
    manager.classicDraftItemTemplate = entry(DraftGameMode::CLASSIC);
    manager.efigsDraftItemTemplate = entry(DraftGameMode::EFIGS);
    manager.topRatedDraftItemTemplate = entry(DraftGameMode::TOP_RATED);
    manager.menDraftItemTemplate = entry(DraftGameMode::MEN_ONLY);
    manager.womenDraftItemTemplate = entry(DraftGameMode::WOMEN_ONLY);
    manager.teamDraftItemTemplate = {
        "TeamRow", [](Scene& s, Transform* parent) -> SceneObject& { return TeamRow(s, parent); }};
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
            TeamsScreen(scene, screen);
        if (i == 2)
            DraftScreen(scene, screen);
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
    // Back from the team editor, the fan lands on the teams again; from a draft, on the drafts.
    if (TeamsSceneManager::showOnNextOpen) {
        TeamsSceneManager::showOnNextOpen = false;
        tabs.Select(TEAMS_TAB);
    }
    if (DraftSceneManager::showOnNextOpen) {
        DraftSceneManager::showOnNextOpen = false;
        tabs.Select(DRAFT_TAB);
    }
}

}  // namespace tollavex
