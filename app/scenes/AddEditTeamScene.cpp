#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "input/buttons/BaseButton.h"
#include "input/buttons/Selector.h"
#include "input/touch/Touchable.h"
#include "input/widgets/UiFactory.h"
#include "motion/aligner/Aligner.h"
#include "motion/animators/Moveable.h"
#include "motion/animators/Scalable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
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
#include "scenes/EditorChrome.h"
#include "services/screen/PinToSafeArea.h"
#include "teams/board/BoardAssignment.h"
#include "teams/board/TacticCard.h"
#include "teams/board/TacticsManager.h"
#include "teams/editor/AddEditTeamCardItem.h"
#include "teams/editor/AddEditTeamSceneManager.h"
#include "teams/editor/BoardFitter.h"
#include "teams/editor/CardChooser.h"
#include "teams/formations/FormationBoardBuilder.h"
#include "teams/formations/FormationCatalog.h"
#include "teams/formations/TacticsCentralizer.h"
#include "teams/pitch/PitchLibrary.h"

namespace tollavex {

namespace {

constexpr float TOP_BAR_HEIGHT = editor_chrome::TOP_BAR_HEIGHT;
constexpr float HEADER_HEIGHT = 110;
// A holder's frame: a card's proportions, narrow enough for the tightest formation.
constexpr Vector2 HOLDER_SIZE{1.7f, 1.7f * 1024.0f / 730.0f};
// The strip under the pitch that only the team picture shows.
constexpr float BAND_HEIGHT = 1.3f;
constexpr int PICTURE_SORTING_ORDER = 10;
// The board and the team picture are drawn like card art, in colours of their own: a saved
// picture does not change with the interface's theme.
constexpr Color PICTURE_INK = Color::FromBytes(14, 18, 26);
constexpr Color PICTURE_TEXT = Color::FromBytes(240, 242, 246);
constexpr Color PICTURE_ACCENT = Color::FromBytes(242, 190, 60);
// The chooser covers the editor's own canvas.
constexpr int CHOOSER_SORTING_ORDER = 10;

using Handler = void (AddEditTeamSceneManager::*)();

std::function<void()> Call(AddEditTeamSceneManager& editor, Handler handler) {
    return [&editor, handler] { (editor.*handler)(); };
}

// A sprite of one colour, `size` world units large.
SpriteRenderer& Block(Scene& scene, const std::string& name, Transform& parent, Vector2 size,
                      Color color) {
    SceneObject& object = scene.CreateObject(name, &parent);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    std::shared_ptr<Texture> white = Texture::Create(1, 1, name);
    if (white)
        white->Fill(Color::White());
    renderer.sprite = Sprite::Create(std::move(white), {0.5f, 0.5f}, 1);
    renderer.color = color;
    object.GetTransform().localScale = {size.x, size.y, 1};
    return renderer;
}

// An empty place: a faint card outline with a plus, at 100 pixels a unit.
std::shared_ptr<Sprite> PlusPicture() {
    const int width = static_cast<int>(HOLDER_SIZE.x * 100);
    const int height = static_cast<int>(HOLDER_SIZE.y * 100);
    std::shared_ptr<Texture> texture = Texture::Create(width, height, "holder-plus");
    if (!texture)
        return nullptr;
    {
        CairoContextPtr cr(cairo_create(texture->GetSurface()));
        const Color ink = PICTURE_TEXT;
        const double inset = 8, radius = 22;
        const double x0 = inset, y0 = inset, x1 = width - inset, y1 = height - inset;
        cairo_new_sub_path(cr.get());
        cairo_arc(cr.get(), x1 - radius, y0 + radius, radius, -std::numbers::pi / 2, 0);
        cairo_arc(cr.get(), x1 - radius, y1 - radius, radius, 0, std::numbers::pi / 2);
        cairo_arc(cr.get(), x0 + radius, y1 - radius, radius, std::numbers::pi / 2,
                  std::numbers::pi);
        cairo_arc(cr.get(), x0 + radius, y0 + radius, radius, std::numbers::pi,
                  3 * std::numbers::pi / 2);
        cairo_close_path(cr.get());
        cairo_set_source_rgba(cr.get(), PICTURE_INK.r, PICTURE_INK.g, PICTURE_INK.b, 0.35);
        cairo_fill_preserve(cr.get());
        const double dash[] = {18, 12};
        cairo_set_dash(cr.get(), dash, 2, 0);
        cairo_set_line_width(cr.get(), 5);
        cairo_set_source_rgba(cr.get(), ink.r, ink.g, ink.b, 0.7);
        cairo_stroke(cr.get());
        cairo_set_dash(cr.get(), nullptr, 0, 0);
        const double cx = width / 2.0, cy = height / 2.0, arm = width * 0.18;
        cairo_set_line_width(cr.get(), 14);
        cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr.get(), cx - arm, cy);
        cairo_line_to(cr.get(), cx + arm, cy);
        cairo_move_to(cr.get(), cx, cy - arm);
        cairo_line_to(cr.get(), cx, cy + arm);
        cairo_set_source_rgba(cr.get(), ink.r, ink.g, ink.b, 0.9);
        cairo_stroke(cr.get());
    }
    cairo_surface_flush(texture->GetSurface());
    texture->MarkDirty();
    return Sprite::Create(std::move(texture));
}

// One holder: its tap area and frame, the two card pictures fitted into the frame, the plus.
SceneObject& Holder(Scene& scene, Transform& parent, int index,
                    const std::shared_ptr<Sprite>& plusPicture) {
    SceneObject& root = scene.CreateObject("TacticCard" + std::to_string(index), &parent);
    auto& holder = root.AddComponent<TacticCard>();
    holder.moveable = root.AddComponent<Moveable>();
    auto& area = root.AddComponent<BoxCollider2D>();
    area.size = HOLDER_SIZE;
    auto& touchable = root.AddComponent<Touchable>();
    touchable.objCollider2D = WeakRef<Collider2D>(static_cast<Collider2D&>(area));
    auto& button = root.AddComponent<BaseButton>();
    button.touchable = touchable;
    holder.button = button;

    SpriteRenderer& frame = Block(scene, "Frame", root.GetTransform(), HOLDER_SIZE, Color::Clear());
    SceneObject& content = scene.CreateObject("Content", &root.GetTransform());
    auto& aligner = content.AddComponent<Aligner>();
    aligner.reference = frame.GetSceneObject();
    aligner.alignLeft = aligner.alignRight = aligner.alignTop = aligner.alignBottom = true;
    holder.imageContentAligner = aligner;
    for (const char* size : {"Big", "Small"}) {
        SceneObject& picture = scene.CreateObject(size, &content.GetTransform());
        auto& renderer = picture.AddComponent<SpriteRenderer>();
        renderer.sortingOrder = PICTURE_SORTING_ORDER;
        (std::string(size) == "Big" ? holder.bigCardRenderer : holder.smallCardRenderer) = renderer;
    }
    holder.bigCardRenderer->GetSceneObject().SetActive(false);

    SceneObject& plus = scene.CreateObject("Plus", &root.GetTransform());
    auto& plusRenderer = plus.AddComponent<SpriteRenderer>();
    plusRenderer.sprite = plusPicture;
    plusRenderer.sortingOrder = PICTURE_SORTING_ORDER;
    holder.plusObject = plus;
    return root;
}

// The pitch, the formations, the holders on their homes, and what the team picture frames.
SceneObject& Board(Scene& scene, AddEditTeamSceneManager& editor, TacticsManager& tactics,
                   const FormationCatalog& catalog) {
    SceneObject& board = scene.CreateObject("Board");
    board.AddComponent<Moveable>();
    board.AddComponent<Scalable>();
    Transform& boardTransform = board.GetTransform();

    SceneObject& pitch = scene.CreateObject("Pitch", &boardTransform);
    editor.fieldRenderer = pitch.AddComponent<SpriteRenderer>();

    SceneObject& formations = FormationBoardBuilder::Build(catalog, scene, &boardTransform);
    tactics.slotsParent = board;
    tactics.defaultTacticId = catalog.defaultTacticId;
    for (const auto& tactic : formations.GetComponent<TacticsCentralizer>()->tactics)
        tactics.allTactics.push_back(tactic);

    SceneObject& holders = scene.CreateObject("TacticCards", &boardTransform);
    const std::shared_ptr<Sprite> plus = PlusPicture();
    const std::vector<Vector2> homes = BoardAssignment::HolderHomes(catalog);
    for (size_t i = 0; i < homes.size(); ++i) {
        SceneObject& holder = Holder(scene, holders.GetTransform(), static_cast<int>(i), plus);
        holder.GetTransform().localPosition = {homes[i].x, homes[i].y, 0};
        tactics.tacticCards.emplace_back(*holder.GetComponent<TacticCard>());
    }

    // The picture: the pitch and the band under it.
    const float pitchHeight = catalog.pitchHeight, pitchWidth = catalog.pitchWidth;
    SpriteRenderer& frame = Block(scene, "PictureFrame", boardTransform,
                                  {pitchWidth, pitchHeight + BAND_HEIGHT}, Color::Clear());
    frame.GetTransform().localPosition = {0, -BAND_HEIGHT / 2, 0};
    editor.tacticSizeReference = frame.GetSceneObject();

    SceneObject& band = scene.CreateObject("PictureBand", &boardTransform);
    band.GetTransform().localPosition = {0, -(pitchHeight + BAND_HEIGHT) / 2, 0};
    Block(scene, "Background", band.GetTransform(), {pitchWidth, BAND_HEIGHT}, PICTURE_INK);
    auto label = [&](const char* name, TextAlignH align, double size, Color color) {
        SceneObject& object = scene.CreateObject(name, &band.GetTransform());
        auto& text = object.AddComponent<TextLabel>();
        text.size = {pitchWidth - 0.6f, BAND_HEIGHT};
        text.style.fontFamily = "Bebas Neue";
        text.style.fontSizePx = size;
        text.style.autoSize = true;
        text.style.maxSizePx = size;
        text.style.minSizePx = size / 2;
        text.style.alignH = align;
        text.style.color = color;
        text.sortingOrder = PICTURE_SORTING_ORDER + 1;
        return WeakRef<TextLabel>(text);
    };
    editor.bandNameText = label("Name", TextAlignH::Left, 72, PICTURE_TEXT);
    editor.bandStrengthText = label("Strength", TextAlignH::Right, 56, PICTURE_ACCENT);
    editor.pictureBandObject = band;
    band.SetActive(false);
    return board;
}

SceneObject& CardCell(Scene& scene, Transform* parent) {
    RectTransform& cell = CreateUiObject(scene, "CardCell", parent);
    ui::Fill(cell, ui::PANEL_LIGHT);
    auto& item = cell.GetSceneObject().AddComponent<AddEditTeamCardItem>();
    item.button = cell.GetSceneObject().AddComponent<Button>();
    RectTransform& picture = ui::Box(scene, "Picture", cell, {0, 0}, {0, 1}, {20, 15}, {250, -15});
    Image& image = picture.GetSceneObject().AddComponent<Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    item.cardImage = image;
    RectTransform& name = ui::Box(scene, "Name", cell, {0, 0.5f}, {1, 1}, {290, 0}, {-30, -30});
    UiText& nameText = ui::Text(name, "", 62, ui::TEXT, 700, "Bebas Neue");
    nameText.style.alignH = TextAlignH::Left;
    nameText.raycastTarget = false;
    item.nameText = nameText;
    RectTransform& detail = ui::Box(scene, "Detail", cell, {0, 0}, {1, 0.5f}, {290, 30}, {-30, 0});
    UiText& detailText = ui::Text(detail, "", 48, ui::TEXT_MUTED);
    detailText.style.alignH = TextAlignH::Left;
    detailText.raycastTarget = false;
    item.detailText = detailText;
    return cell.GetSceneObject();
}

// Over everything, on a canvas of its own that the scene's input switch leaves alone.
CardChooser& Chooser(Scene& scene, AddEditTeamSceneManager& editor) {
    RectTransform& canvasBox = CreateScaledCanvas(scene, "ChooserCanvas", CHOOSER_SORTING_ORDER);
    auto& chooser = canvasBox.GetSceneObject().AddComponent<CardChooser>();
    RectTransform& safe = ui::Box(scene, "SafeArea", canvasBox, {0, 0}, {1, 1});
    safe.GetSceneObject().AddComponent<PinToSafeArea>().rectTransform = safe;

    RectTransform& panel = ui::Box(scene, "CardsPanel", safe, {0, 0}, {1, 1});
    ui::Fill(panel, ui::INK);
    RectTransform& title =
        ui::Box(scene, "Title", panel, {0, 1}, {1, 1}, {60, -TOP_BAR_HEIGHT}, {-60, 0});
    UiText& heading = ui::Text(title, "Choose a card", 84, ui::TEXT, 400, "Bebas Neue");
    heading.style.alignH = TextAlignH::Left;
    RecyclingListView& list = CreateRecyclingListView(scene, "List", &panel.GetTransform());
    ui::Place(*list.GetSceneObject().GetComponent<RectTransform>(), {0, 0}, {1, 1}, {40, 190},
              {-40, -TOP_BAR_HEIGHT});
    list.spacing = 12;
    chooser.cardScroller = list;
    chooser.cardItemTemplate = {"CardCell", CardCell};

    RectTransform& empty =
        ui::Box(scene, "NoCards", panel, {0, 0.4f}, {1, 0.6f}, {80, 0}, {-80, 0});
    UiText& message =
        ui::Text(empty, "No cards yet.\nMake your cards on the Cards tab, then put them in a team.",
                 56, ui::TEXT_MUTED);
    message.style.wrap = true;
    message.raycastTarget = false;
    editor.noCardsObject = empty.GetSceneObject();

    Button& cancel = ui::TextButton(
        scene, "Cancel", panel, {0.5f, 0}, {0, 95}, {1000, 120}, "Cancel", ui::PANEL_LIGHT,
        ui::TEXT, Call(editor, &AddEditTeamSceneManager::OnCancelChangePlayerClicked));
    chooser.cardsScrollViewObject = panel.GetSceneObject();
    chooser.cancelChangePlayerObject = cancel.GetSceneObject();
    return chooser;
}

}  // namespace

void BuildAddEditTeamScene(Scene& scene) {
    auto* library = Singleton::GetFirst<ContentLibrary>();
    const std::shared_ptr<const FormationCatalog> catalog =
        library ? library->Formations()
                : std::make_shared<const FormationCatalog>(FormationCatalog::LoadShipped());

    SceneObject& root = scene.CreateObject("AddEditTeamSceneManager");
    auto& editor = root.AddComponent<AddEditTeamSceneManager>();
    auto& tactics = scene.CreateObject("TacticsManager").AddComponent<TacticsManager>();
    editor.tacticsManager = tactics;
    editor.fieldSprites = library ? library->Pitches() : std::make_shared<PitchLibrary>();

    const editor_chrome::Cameras cameras = editor_chrome::CreateCameras(scene, "Team Camera");
    Camera& mainCamera = cameras.backdrop;
    editor.teamCamera = cameras.content;

    SceneObject& board = Board(scene, editor, tactics, *catalog);

    // Top bar: back, delete, share, save; under it the team's figures.
    RectTransform& safe = editor_chrome::CreateCanvas(scene).safeArea;
    const editor_chrome::TopBar bar =
        editor_chrome::CreateTopBar(scene, safe,
                                    {Call(editor, &AddEditTeamSceneManager::OnBackButtonClicked),
                                     Call(editor, &AddEditTeamSceneManager::OnDeleteButtonClicked),
                                     Call(editor, &AddEditTeamSceneManager::OnShareButtonClicked),
                                     Call(editor, &AddEditTeamSceneManager::OnSaveButtonClicked)});
    editor.deleteButtonObject = bar.remove.GetSceneObject();
    RectTransform& header = ui::Box(scene, "Header", safe, {0, 1}, {1, 1},
                                    {0, -TOP_BAR_HEIGHT - HEADER_HEIGHT}, {0, -TOP_BAR_HEIGHT});
    ui::Fill(header, ui::INK);
    auto figure = [&](const char* name, float from, float to, ui::UiColor color) {
        RectTransform& box = ui::Box(scene, name, header, {from, 0}, {to, 1}, {20, 10}, {-20, -10});
        UiText& text = ui::Text(box, "", 64, color, 400, "Bebas Neue");
        text.raycastTarget = false;
        return WeakRef<UiText>(text);
    };
    editor.ratingText = figure("Rating", 0, 0.38f, ui::TEXT);
    editor.chemistryText = figure("Chemistry", 0.38f, 0.8f, ui::ACCENT);
    editor.filledText = figure("Filled", 0.8f, 1, ui::TEXT_MUTED);

    // The menu, from the bottom up: the fold control, the three selectors, the name.
    RectTransform& menu = ui::Box(scene, "Menu", safe, {0, 0}, {1, 0}, {0, 0}, {0, 600});
    editor.menuObject = menu.GetSceneObject();
    Button& show = ui::TextButton(scene, "ShowMenu", menu, {0.5f, 0}, {0, 70}, {1000, 100},
                                  "Team options", ui::PANEL_LIGHT, ui::TEXT,
                                  Call(editor, &AddEditTeamSceneManager::OnShowMenuClicked));
    editor.showMenuObject = show.GetSceneObject();
    Button& hide = ui::TextButton(scene, "HideMenu", menu, {0.5f, 0}, {0, 70}, {1000, 100},
                                  "Hide options", ui::PANEL_LIGHT, ui::TEXT_MUTED,
                                  Call(editor, &AddEditTeamSceneManager::OnHideMenuClicked));
    editor.hideMenuObject = hide.GetSceneObject();
    auto selector = [&](const char* name, float y, Handler previous, Handler next,
                        WeakRef<UiText>& label, WeakRef<SceneObject>& row) {
        Selector& made = ui::SelectorRow(scene, name, menu, {0.5f, 0}, {0, y},
                                         Call(editor, previous), Call(editor, next));
        label = made.nameText;
        row = made.GetSceneObject();
    };
    selector("FieldSelector", 190, &AddEditTeamSceneManager::OnPreviousFieldClicked,
             &AddEditTeamSceneManager::OnNextFieldClicked, editor.fieldText,
             editor.fieldSelectorObject);
    selector("SizeSelector", 300, &AddEditTeamSceneManager::OnPreviousSizeButtonClicked,
             &AddEditTeamSceneManager::OnNextSizeButtonClicked, editor.sizeText,
             editor.sizeSelectorObject);
    selector("FormationSelector", 410, &AddEditTeamSceneManager::OnPreviousTacticButtonClicked,
             &AddEditTeamSceneManager::OnNextTacticButtonClicked, editor.tacticText,
             editor.formationSelectorObject);
    InputField& name =
        ui::Field(scene, "TeamName", menu, {0.5f, 0}, {0, 530}, {1000, 115}, "Team name");
    name.characterLimit = 28;
    editor.teamNameText = name;

    // The board keeps to the space between the header and the menu.
    auto& fitter = board.AddComponent<BoardFitter>();
    fitter.boardMoveable = *board.GetComponent<Moveable>();
    fitter.boardScalable = *board.GetComponent<Scalable>();
    fitter.boardSize = {catalog->pitchWidth, catalog->pitchHeight};
    fitter.camera = mainCamera;
    fitter.above = header;
    fitter.below = menu;

    CardChooser& chooser = Chooser(scene, editor);
    chooser.hiddenWhileOpen.push_back(menu.GetSceneObject());
    editor.cardChooser = chooser;
}

}  // namespace tollavex
