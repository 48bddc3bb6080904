#include <memory>
#include <string>

#include "cards/editor/AddEditCardSceneManager.h"
#include "cards/flags/FlagItem.h"
#include "cards/players/RealPlayerItem.h"
#include "core/singleton/Singleton.h"
#include "input/buttons/Selector.h"
#include "input/touch/GraphicRaycasterTouchable.h"
#include "input/widgets/GalleryPanel.h"
#include "input/widgets/UiFactory.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/RecyclingListView.h"
#include "scenes/AppScenes.h"
#include "scenes/ContentLibrary.h"
#include "services/screen/PinToSafeArea.h"

namespace tollavex {

namespace {

// Where the card stands: 1024 pixels of picture make its height, the frame holds the whole
// card and sits between the top bar and the menu.
constexpr float CARD_FRAME_HEIGHT = 9.6f;
constexpr float CARD_FRAME_WIDTH = CARD_FRAME_HEIGHT * 730.0f / 1024.0f;
constexpr Vector3 CARD_FRAME_POSITION{0, 2.3f, 0};
constexpr float TOP_BAR_HEIGHT = 170;
constexpr float MENU_HEIGHT = 720;

using Handler = void (AddEditCardSceneManager::*)();

std::function<void()> Call(AddEditCardSceneManager& editor, Handler handler) {
    return [&editor, handler] { (editor.*handler)(); };
}

SceneObject& CardFrame(Scene& scene) {
    SceneObject& frame = scene.CreateObject("CardFrame");
    frame.GetTransform().localPosition = CARD_FRAME_POSITION;
    // An invisible picture of the frame's size, so the card and the camera can measure it.
    auto texture = Texture::Create(1, 1, "card-frame");
    auto& renderer = frame.AddComponent<SpriteRenderer>();
    renderer.sprite = Sprite::Create(texture, {0.5f, 0.5f}, 1);
    renderer.color = Color{1, 1, 1, 0};
    frame.GetTransform().localScale = {CARD_FRAME_WIDTH, CARD_FRAME_HEIGHT, 1};
    return frame;
}

void SelectorRow(Scene& scene, AddEditCardSceneManager& editor, RectTransform& parent,
                 const std::string& name, float y, Handler previous, Handler next,
                 WeakRef<UiText>& label, WeakRef<SceneObject>& rowObject) {
    RectTransform& row = ui::FixedBox(scene, name, parent, {0.5f, 1}, {0, y}, {1000, 100});
    ui::Fill(row, ui::PANEL_LIGHT);
    auto& selector = row.GetSceneObject().AddComponent<Selector>();
    selector.leftButton = ui::TextButton(scene, "Previous", row, {0, 0.5f}, {55, 0}, {110, 100},
                                         "<", ui::PANEL, ui::ACCENT, Call(editor, previous));
    selector.rightButton = ui::TextButton(scene, "Next", row, {1, 0.5f}, {-55, 0}, {110, 100}, ">",
                                          ui::PANEL, ui::ACCENT, Call(editor, next));
    RectTransform& text = ui::Box(scene, "Value", row, {0, 0}, {1, 1}, {130, 6}, {-130, -6});
    UiText& value = ui::Text(text, "", 58, ui::TEXT, 400, "Bebas Neue");
    value.raycastTarget = false;
    selector.nameText = value;
    label = value;
    rowObject = row.GetSceneObject();
}

SceneObject& FlagCell(Scene& scene, Transform* parent) {
    RectTransform& cell = CreateUiObject(scene, "FlagCell", parent);
    ui::Fill(cell, ui::PANEL_LIGHT);
    auto& item = cell.GetSceneObject().AddComponent<FlagItem>();
    item.button = cell.GetSceneObject().AddComponent<Button>();
    RectTransform& flag = ui::Box(scene, "Flag", cell, {0, 0}, {0, 1}, {30, 30}, {250, -30});
    Image& image = flag.GetSceneObject().AddComponent<Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    item.image = image;
    RectTransform& name = ui::Box(scene, "Country", cell, {0, 0}, {1, 1}, {290, 10}, {-30, -10});
    UiText& text = ui::Text(name, "", 56, ui::TEXT);
    text.style.alignH = TextAlignH::Left;
    text.raycastTarget = false;
    item.nameText = text;
    return cell.GetSceneObject();
}

SceneObject& PlayerCell(Scene& scene, Transform* parent) {
    RectTransform& cell = CreateUiObject(scene, "PlayerCell", parent);
    ui::Fill(cell, ui::PANEL_LIGHT);
    auto& item = cell.GetSceneObject().AddComponent<RealPlayerItem>();
    item.button = cell.GetSceneObject().AddComponent<Button>();
    RectTransform& face = ui::Box(scene, "Face", cell, {0, 0}, {0, 1}, {30, 25}, {330, -25});
    Image& image = face.GetSceneObject().AddComponent<Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    item.image = image;
    RectTransform& loading = ui::Box(scene, "Loading", face, {0, 0}, {1, 1});
    UiText& wait = ui::Text(loading, "Loading…", 40, ui::TEXT_MUTED);
    wait.raycastTarget = false;
    item.loadingText = wait;
    RectTransform& name = ui::Box(scene, "Name", cell, {0, 0.45f}, {1, 1}, {370, 0}, {-30, -20});
    UiText& text = ui::Text(name, "", 60, ui::TEXT);
    text.style.alignH = TextAlignH::Left;
    text.raycastTarget = false;
    item.nameText = text;
    // Rating, position, club and edition tell the rows of one player apart.
    RectTransform& details =
        ui::Box(scene, "Details", cell, {0, 0}, {1, 0.45f}, {370, 20}, {-30, 0});
    UiText& detailsText = ui::Text(details, "", 42, ui::TEXT_MUTED);
    detailsText.style.alignH = TextAlignH::Left;
    detailsText.raycastTarget = false;
    item.detailsText = detailsText;
    return cell.GetSceneObject();
}

// A full-height panel with a filter field and a list.
RecyclingListView& PickerPanel(Scene& scene, RectTransform& parent, const std::string& name,
                               const std::string& hint, WeakRef<InputField>& filter,
                               WeakRef<SceneObject>& panelObject) {
    RectTransform& panel =
        ui::Box(scene, name, parent, {0, 0}, {1, 1}, {0, 0}, {0, -TOP_BAR_HEIGHT});
    ui::Fill(panel, ui::INK);
    filter = ui::Field(scene, "Filter", panel, {0.5f, 1}, {0, -90}, {1000, 120}, hint);
    RecyclingListView& list = CreateRecyclingListView(scene, "List", &panel.GetTransform());
    ui::Place(*list.GetSceneObject().GetComponent<RectTransform>(), {0, 0}, {1, 1}, {40, 200},
              {-40, -170});
    list.spacing = 12;
    panelObject = panel.GetSceneObject();
    return list;
}

}  // namespace

void BuildAddEditCardScene(Scene& scene) {
    auto* library = Singleton::GetFirst<ContentLibrary>();

    SceneObject& root = scene.CreateObject("AddEditCardSceneManager");
    auto& editor = root.AddComponent<AddEditCardSceneManager>();

    SceneObject& mainCameraObject = scene.CreateObject("Main Camera");
    mainCameraObject.GetTransform().localPosition = {0, 0, -10};
    auto& mainCamera = mainCameraObject.AddComponent<Camera>();
    mainCamera.orthographicSize = 9.6f;
    ui::PaintBackground(mainCamera, ui::INK);
    mainCamera.cullingMask = 0;  // the backdrop only: the card camera draws the card

    SceneObject& cardCameraObject = scene.CreateObject("Card Camera");
    cardCameraObject.GetTransform().localPosition = {0, 0, -10};
    auto& cardCamera = cardCameraObject.AddComponent<Camera>();
    cardCamera.orthographicSize = 9.6f;
    cardCamera.clearFlags = CameraClearFlags::Nothing;
    cardCamera.depth = 1;

    SceneObject& frame = CardFrame(scene);

    editor.mainCamera = mainCamera;
    editor.cardCamera = cardCamera;
    editor.cardAlignerReference = frame;
    if (library) {
        editor.flagSprites = library->Flags();
        editor.ratingTiers = library->Tiers();
        editor.flagAliases = library->FlagAliases();
        editor.defaultChemestryStyleId = library->Styles().DefaultChemestryStyleId();
    }

    RectTransform& canvasBox = CreateScaledCanvas(scene, "EditorCanvas");
    canvasBox.GetSceneObject().AddComponent<GraphicRaycasterTouchable>();
    editor.canvas = canvasBox.GetSceneObject();
    RectTransform& safe = ui::Box(scene, "SafeArea", canvasBox, {0, 0}, {1, 1});
    safe.GetSceneObject().AddComponent<PinToSafeArea>().rectTransform = safe;

    // Top bar: back, delete, share, save.
    RectTransform& bar =
        ui::Box(scene, "TopBar", safe, {0, 1}, {1, 1}, {0, -TOP_BAR_HEIGHT}, {0, 0});
    ui::Fill(bar, ui::PANEL);
    ui::TextButton(scene, "Back", bar, {0, 0.5f}, {130, 0}, {220, 120}, "Back", ui::PANEL_LIGHT,
                   ui::TEXT, Call(editor, &AddEditCardSceneManager::OnBackButtonClicked));
    editor.deleteButtonObject =
        ui::TextButton(scene, "Delete", bar, {0.5f, 0.5f}, {-130, 0}, {220, 120}, "Delete",
                       ui::PANEL_LIGHT, ui::DANGER,
                       Call(editor, &AddEditCardSceneManager::OnDeleteButtonClicked))
            .GetSceneObject();
    editor.shareButtonObject =
        ui::TextButton(scene, "Share", bar, {0.5f, 0.5f}, {130, 0}, {220, 120}, "Share",
                       ui::PANEL_LIGHT, ui::TEXT,
                       Call(editor, &AddEditCardSceneManager::OnShareButtonClicked))
            .GetSceneObject();
    ui::TextButton(scene, "Save", bar, {1, 0.5f}, {-130, 0}, {220, 120}, "Save", ui::ACCENT,
                   ui::ON_ACCENT, Call(editor, &AddEditCardSceneManager::OnSaveButtonClicked));

    // Over the big card's photo window while its background is being removed.
    RectTransform& removing =
        ui::FixedBox(scene, "RemovingBackground", canvasBox, {0.5f, 1}, {92, -560}, {560, 110});
    ui::Fill(removing, ui::PANEL.WithAlpha(0.85f)).raycastTarget = false;
    RectTransform& removingLabel =
        ui::Box(scene, "Label", removing, {0, 0}, {1, 1}, {20, 8}, {-20, -8});
    ui::Text(removingLabel, "Removing background…", 46, ui::TEXT).raycastTarget = false;
    removing.GetSceneObject().SetActive(false);
    editor.removingBackgroundObject = removing.GetSceneObject();

    // The menu: the shared text field and the four selectors.
    RectTransform& menu = ui::Box(scene, "Menu", safe, {0, 0}, {1, 0}, {0, 0}, {0, MENU_HEIGHT});
    editor.menuObject = menu.GetSceneObject();
    editor.inputField = ui::Field(scene, "CardTextField", menu, {0.5f, 1}, {0, -70}, {1000, 115},
                                  "Tap a text on the card to edit it");
    editor.showMenuObject =
        ui::TextButton(scene, "ShowMenu", menu, {0.5f, 1}, {0, -195}, {1000, 100}, "Card options",
                       ui::PANEL_LIGHT, ui::TEXT,
                       Call(editor, &AddEditCardSceneManager::OnShowMenuClicked))
            .GetSceneObject();
    editor.hideMenuObject =
        ui::TextButton(scene, "HideMenu", menu, {0.5f, 1}, {0, -195}, {1000, 100}, "Hide options",
                       ui::PANEL_LIGHT, ui::TEXT_MUTED,
                       Call(editor, &AddEditCardSceneManager::OnHideMenuClicked))
            .GetSceneObject();
    SelectorRow(scene, editor, menu, "EditionSelector", -305,
                &AddEditCardSceneManager::OnPreviousVORNButtonClicked,
                &AddEditCardSceneManager::OnNextVORNButtonClicked, editor.vornText,
                editor.vornSelectorObject);
    SelectorRow(scene, editor, menu, "DesignSelector", -415,
                &AddEditCardSceneManager::OnPreviousCardButtonClicked,
                &AddEditCardSceneManager::OnNextCardButtonClicked, editor.cardText,
                editor.cardSelectorObject);
    SelectorRow(scene, editor, menu, "SizeSelector", -525,
                &AddEditCardSceneManager::OnPreviousSizeButtonClicked,
                &AddEditCardSceneManager::OnNextSizeButtonClicked, editor.sizeText,
                editor.sizeSelectorObject);
    SelectorRow(scene, editor, menu, "StyleSelector", -635,
                &AddEditCardSceneManager::OnPreviousChemestryStyleSelected,
                &AddEditCardSceneManager::OnNextChekestryStyleSelected, editor.chemestryStyleText,
                editor.chemestryStyleSelector);

    // The picture panel: camera, gallery or a real player.
    RectTransform& picturePanel =
        ui::Box(scene, "AddImagePanel", safe, {0, 0}, {1, 0}, {0, 0}, {0, MENU_HEIGHT});
    ui::Fill(picturePanel, ui::PANEL);
    RectTransform& panelTitle =
        ui::Box(scene, "Title", picturePanel, {0, 1}, {1, 1}, {40, -130}, {-40, -20});
    ui::Text(panelTitle, "Add a picture", 70, ui::TEXT, 400, "Bebas Neue");
    ui::TextButton(scene, "Camera", picturePanel, {0.5f, 1}, {0, -220}, {900, 120}, "Take a photo",
                   ui::PANEL_LIGHT, ui::TEXT,
                   Call(editor, &AddEditCardSceneManager::OnAddCameraImageClicked));
    ui::TextButton(scene, "Gallery", picturePanel, {0.5f, 1}, {0, -360}, {900, 120},
                   "Choose from gallery", ui::PANEL_LIGHT, ui::TEXT,
                   Call(editor, &AddEditCardSceneManager::OnAddGalleryImageClicked));
    ui::TextButton(scene, "RealPlayer", picturePanel, {0.5f, 1}, {0, -500}, {900, 120},
                   "Take a real player", ui::PANEL_LIGHT, ui::TEXT,
                   Call(editor, &AddEditCardSceneManager::OnAddRealPlayerClicked));
    editor.addImagePanelObject = picturePanel.GetSceneObject();

    // The two pickers cover the screen below the top bar.
    editor.realPlayersScroller =
        PickerPanel(scene, safe, "RealPlayerPanel", "Search players",
                    editor.playerNameFilterInputField, editor.addRealPlayerObject);
    editor.realPlayerItemTemplate = {"PlayerCell", PlayerCell};
    editor.flagsScroller = PickerPanel(scene, safe, "FlagPanel", "Search countries",
                                       editor.countryFilterInputField, editor.flagSelectorObject);
    editor.flagItemTemplate = {"FlagCell", FlagCell};

    // The gallery grid covers the screen below the top bar too.
    RectTransform& galleryArea =
        ui::Box(scene, "GalleryArea", safe, {0, 0}, {1, 1}, {0, 0}, {0, -TOP_BAR_HEIGHT});
    editor.galleryPanel = GalleryPanel::Build(scene, galleryArea);

    // Cancel sits over the panels, at the bottom.
    Button& cancel = ui::TextButton(
        scene, "Cancel", safe, {0.5f, 0}, {0, 90}, {1000, 120}, "Cancel", ui::PANEL_LIGHT, ui::TEXT,
        Call(editor, &AddEditCardSceneManager::OnCancelAddImageClicked));
    editor.cancelAddImageObject = cancel.GetSceneObject();
}

}  // namespace tollavex
