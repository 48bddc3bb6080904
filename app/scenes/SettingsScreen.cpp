/*
 * Lays out the settings list and the About page that covers it, and wires both to one
 * SettingsSceneManager component on the screen's object. Rows are placed by index from shared size
 * constants, and each calls a manager method when tapped. The captions, icons and panels that the
 * manager works with are handed to it through its fields as they are built. Positions count down
 * from the top of the scrolled content, so tops are negative and the content height has to be
 * worked out from the same constants.
 */
#include "scenes/SettingsScreen.h"

#include <functional>
#include <string>

#include "input/widgets/UiFactory.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "settings/screen/SettingsIcons.h"
#include "settings/screen/SettingsSceneManager.h"
#include "settings/screen/ShippedLicences.h"

namespace tollavex {

namespace {

constexpr float HEADER_HEIGHT = 200;
constexpr float ROW_HEIGHT = 190;
// Used above the first row, between rows and below the last one, and between the licence boxes
// too.
constexpr float ROW_GAP = 24;
constexpr float SIDE = 60;
constexpr float LICENCE_HEIGHT = 200;

using Handler = void (SettingsSceneManager::*)();

// One tappable row of the settings list, `index` rows down the content.
struct Row {
    RectTransform& box;
    UiText& caption;
};

// The handler is a member function pointer, so rows differ only in which manager method they call.
// captionLeft can be raised to leave room for an icon.
Row SettingsRow(Scene& scene, RectTransform& content, const std::string& name, int index,
                const std::string& caption, SettingsSceneManager& manager, Handler handler,
                float captionLeft = 48) {
    // Each row is one height and one gap below the one before: index 0 spans -24 to -214, index 1
    // spans -238 to -428.
    const float top = -(ROW_GAP + index * (ROW_HEIGHT + ROW_GAP));
    RectTransform& row =
        ui::Box(scene, name, content, {0, 1}, {1, 1}, {SIDE, top - ROW_HEIGHT}, {-SIDE, top});
    ui::Fill(row, ui::PANEL_LIGHT);
    // The manager is captured by reference, so it has to live as long as the button can be tapped;
    // the handler is copied.
    row.GetSceneObject().AddComponent<Button>().AddOnClickListener(
        [&manager, handler] { (manager.*handler)(); });
    RectTransform& label =
        ui::Box(scene, "Caption", row, {0, 0}, {1, 1}, {captionLeft, 0}, {-48, 0});
    UiText& text = ui::Text(label, caption, 58, ui::TEXT, 500);
    text.style.alignH = TextAlignH::Left;
    // The caption covers most of the row, so it must not take the taps meant for the row's button.
    text.raycastTarget = false;
    return {row, text};
}

// A switch row: its picture on the left, its caption beside it.
Row SwitchRow(Scene& scene, RectTransform& content, const std::string& name, int index,
              SettingsSceneManager& manager, Handler handler, WeakRef<Image>& picture) {
    // The caption starts empty and 220 from the left, clear of the icon; the caller passes it on
    // to the manager.
    Row row = SettingsRow(scene, content, name, index, "", manager, handler, 220);
    RectTransform& icon = ui::FixedBox(scene, "Icon", row.box, {0, 0.5f}, {120, 0}, {130, 130});
    Image& image = ui::Fill(icon, ui::TEXT_MUTED);
    image.preserveAspect = true;
    image.raycastTarget = false;
    picture = image;
    return row;
}

// A value on the right of a row, in the accent.
UiText& RowValue(Scene& scene, const Row& row) {
    // Covers the right half of the row and stays empty until its text is set.
    RectTransform& box = ui::Box(scene, "Value", row.box, {0.5f, 0}, {1, 1}, {0, 0}, {-48, 0});
    UiText& value = ui::Text(box, "", 58, ui::ACCENT, 400, "Bebas Neue");
    value.style.alignH = TextAlignH::Right;
    value.raycastTarget = false;
    return value;
}

void AboutPage(Scene& scene, RectTransform& screen, SettingsSceneManager& manager) {
    RectTransform& page = ui::Box(scene, "AboutPanel", screen, {0, 0}, {1, 1});
    // The background takes raycasts, so taps on the page do not reach the settings rows behind it.
    ui::Fill(page, ui::INK).raycastTarget = true;
    RectTransform& header =
        ui::Box(scene, "Header", page, {0, 1}, {1, 1}, {SIDE, -HEADER_HEIGHT}, {-SIDE, 0});
    UiText& title = ui::Text(header, "About", 96, ui::TEXT, 400, "Bebas Neue");
    title.style.alignH = TextAlignH::Left;
    ui::TextButton(scene, "CloseAbout", header, {1, 0.5f}, {-130, 0}, {260, 120}, "Close",
                   ui::PANEL_LIGHT, ui::TEXT, [&manager] { manager.OnCloseAboutClicked(); });

    ScrollRect& view = CreateScrollView(scene, "AboutList", &page.GetTransform());
    view.horizontal = false;
    ui::Place(*view.GetSceneObject().GetComponent<RectTransform>(), {0, 0}, {1, 1}, {0, 0},
              {0, -HEADER_HEIGHT});
    RectTransform& content = *view.content;

    RectTransform& version =
        ui::Box(scene, "Version", content, {0, 1}, {1, 1}, {SIDE, -140}, {-SIDE, -20});
    UiText& versionText =
        ui::Text(version, "Tollavex version " + DeviceInfo::InstalledVersion(), 60, ui::TEXT, 700);
    versionText.style.alignH = TextAlignH::Left;
    RectTransform& intro =
        ui::Box(scene, "Shipped", content, {0, 1}, {1, 1}, {SIDE, -230}, {-SIDE, -150});
    UiText& introText =
        ui::Text(intro, "What Tollavex ships, and under which licence", 44, ui::TEXT_MUTED);
    introText.style.alignH = TextAlignH::Left;

    const ShippedLicences licences = ShippedLicences::LoadShipped();
    // The first box starts below the version and intro lines, the lower of which ends at -230.
    float top = -250;
    for (const ShippedLicences::Entry& entry : licences.entries) {
        RectTransform& item = ui::Box(scene, "Licence", content, {0, 1}, {1, 1},
                                      {SIDE, top - LICENCE_HEIGHT}, {-SIDE, top});
        ui::Fill(item, ui::PANEL);
        RectTransform& name = ui::Box(scene, "Name", item, {0, 0.55f}, {1, 1}, {36, 0}, {-36, -16});
        UiText& nameText = ui::Text(name, entry.name, 52, ui::TEXT, 700);
        nameText.style.alignH = TextAlignH::Left;
        RectTransform& terms =
            ui::Box(scene, "Terms", item, {0, 0}, {1, 0.55f}, {36, 14}, {-36, 0});
        UiText& termsText =
            ui::Text(terms, entry.licence + " · " + entry.source, 38, ui::TEXT_MUTED);
        termsText.style.alignH = TextAlignH::Left;
        termsText.style.wrap = true;
        top -= LICENCE_HEIGHT + ROW_GAP;
    }
    // By now top is where a further box would begin. With three licences it is -250 - 3 * 224 =
    // -922, so the height is 946 and 48 stay free under the last box; with none the height is 274.
    content.SetSizeDelta({0, -top + ROW_GAP});

    // The page starts hidden, and the manager gets a handle on its object.
    manager.aboutPanel = page.GetSceneObject();
    page.GetSceneObject().SetActive(false);
}

}  // namespace

void BuildSettingsScreen(Scene& scene, RectTransform& screen) {
    auto& manager = screen.GetSceneObject().AddComponent<SettingsSceneManager>();
    RectTransform& header =
        ui::Box(scene, "Header", screen, {0, 1}, {1, 1}, {SIDE, -HEADER_HEIGHT}, {-SIDE, 0});
    UiText& heading = ui::Text(header, "Settings", 96, ui::TEXT, 400, "Bebas Neue");
    heading.style.alignH = TextAlignH::Left;

    ScrollRect& view = CreateScrollView(scene, "SettingsList", &screen.GetTransform());
    view.horizontal = false;
    ui::Place(*view.GetSceneObject().GetComponent<RectTransform>(), {0, 0}, {1, 1}, {0, 0},
              {0, -HEADER_HEIGHT});
    manager.scroller = view;
    RectTransform& content = *view.content;

    manager.sfxOnSprite = SettingsIcons::SoundOn();
    manager.sfxOffSprite = SettingsIcons::SoundOff();
    manager.musicOnSprite = SettingsIcons::MusicOn();
    manager.musicOffSprite = SettingsIcons::MusicOff();
    manager.sfxText = SwitchRow(scene, content, "SoundEffects", 0, manager,
                                &SettingsSceneManager::OnSfxClicked, manager.sfxImage)
                          .caption;
    manager.musicText = SwitchRow(scene, content, "Music", 1, manager,
                                  &SettingsSceneManager::OnMusicClicked, manager.musicImage)
                            .caption;
    Row theme = SettingsRow(scene, content, "Theme", 2, "Theme", manager,
                            &SettingsSceneManager::OnChangeThemeClicked);
    // Unlike the rows below, whose value is a fixed arrow, this value and the row itself are
    // handed to the manager.
    manager.themeText = RowValue(scene, theme);
    manager.themeRow = theme.box.GetSceneObject();
    RowValue(scene, SettingsRow(scene, content, "Achievements", 3, "Achievements", manager,
                                &SettingsSceneManager::OnAchievementsClicked))
        .text = ">";
    RowValue(scene, SettingsRow(scene, content, "Leaderboards", 4, "Leaderboards", manager,
                                &SettingsSceneManager::OnLeaderboardsClicked))
        .text = ">";
    RowValue(scene, SettingsRow(scene, content, "About", 5, "About Tollavex", manager,
                                &SettingsSceneManager::OnAboutClicked))
        .text = ">";
    // The 6 is the number of rows above and has to grow with them: 24 + 6 * 214 = 1308, while the
    // last row ends at 1284.
    content.SetSizeDelta({0, ROW_GAP + 6 * (ROW_HEIGHT + ROW_GAP)});

    AboutPage(scene, screen, manager);
}

}  // namespace tollavex
