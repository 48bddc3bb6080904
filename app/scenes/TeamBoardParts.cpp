/*
 * Builds the parts of the team board: the board itself in world space and the chooser panels on a
 * canvas. CreateBoard hangs the pitch, formations, card holders and picture band under one board
 * object, fills the TacticsManager's lists and returns the pieces. For the choosers a canvas comes
 * first, then a panel inside it, then a chooser component that is connected to that panel. The
 * panels, the band and the large card pictures start inactive.
 */
#include "scenes/TeamBoardParts.h"

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "input/buttons/BaseButton.h"
#include "input/touch/Touchable.h"
#include "input/widgets/UiFactory.h"
#include "motion/aligner/Aligner.h"
#include "motion/animators/Moveable.h"
#include "motion/animators/Scalable.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/RecyclingListView.h"
#include "scenes/EditorChrome.h"
#include "services/screen/PinToSafeArea.h"
#include "teams/board/BoardAssignment.h"
#include "teams/board/TacticCard.h"
#include "teams/board/TacticsManager.h"
#include "teams/editor/AddEditTeamCardItem.h"
#include "teams/editor/CardChooser.h"
#include "teams/formations/FormationBoardBuilder.h"
#include "teams/formations/FormationCatalog.h"
#include "teams/formations/TacticsCentralizer.h"

namespace tollavex::team_board {

namespace {

constexpr float TOP_BAR_HEIGHT = editor_chrome::TOP_BAR_HEIGHT;
// The strip under the pitch that only the team picture shows.
constexpr float BAND_HEIGHT = 1.3f;
// The choosers cover the scene's own canvas.
constexpr int CHOOSER_SORTING_ORDER = 10;

// A sprite of one colour, `size` world units large.
SpriteRenderer& Block(Scene& scene, const std::string& name, Transform& parent, Vector2 size,
                      Color color) {
    SceneObject& object = scene.CreateObject(name, &parent);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    // A single white pixel at one pixel a unit makes a sprite one unit square, so the scale set
    // below is the size in world units and the renderer's colour is what shows.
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
        // The context lives only inside these braces, so it is released before the surface is
        // flushed and the texture marked.
        CairoContextPtr cr(cairo_create(texture->GetSurface()));
        const Color ink = PICTURE_TEXT;
        // The outline's middle runs 8 pixels from the edge, so its 5 pixel stroke comes no closer
        // than 5.5 and is not cut off.
        const double inset = 8, radius = 22;
        const double x0 = inset, y0 = inset, x1 = width - inset, y1 = height - inset;
        cairo_new_sub_path(cr.get());
        // Cairo's y axis points down and angles grow clockwise, so the arcs go top right, bottom
        // right, bottom left, top left. Cairo joins each arc to the one before with a straight
        // line, which gives the sides.
        cairo_arc(cr.get(), x1 - radius, y0 + radius, radius, -std::numbers::pi / 2, 0);
        cairo_arc(cr.get(), x1 - radius, y1 - radius, radius, 0, std::numbers::pi / 2);
        cairo_arc(cr.get(), x0 + radius, y1 - radius, radius, std::numbers::pi / 2,
                  std::numbers::pi);
        cairo_arc(cr.get(), x0 + radius, y0 + radius, radius, std::numbers::pi,
                  3 * std::numbers::pi / 2);
        cairo_close_path(cr.get());
        cairo_set_source_rgba(cr.get(), PICTURE_INK.r, PICTURE_INK.g, PICTURE_INK.b, 0.35);
        // Keeps the path after filling, because the dashed stroke below follows the same outline.
        cairo_fill_preserve(cr.get());
        const double dash[] = {18, 12};
        cairo_set_dash(cr.get(), dash, 2, 0);
        cairo_set_line_width(cr.get(), 5);
        cairo_set_source_rgba(cr.get(), ink.r, ink.g, ink.b, 0.7);
        cairo_stroke(cr.get());
        // Dashes off again, or the arms of the plus would be broken up too.
        cairo_set_dash(cr.get(), nullptr, 0, 0);
        // Each arm reaches 18% of the width from the centre: at 200 wide that is 36 pixels, plus 7
        // for the round cap of the 14 pixel line.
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
    // Cairo may hold back drawing, so it is flushed before the pixels are used outside it.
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
    // The touch path is collider, Touchable, BaseButton, TacticCard: each is given a reference to
    // the one before it.
    auto& area = root.AddComponent<BoxCollider2D>();
    area.size = HOLDER_SIZE;
    auto& touchable = root.AddComponent<Touchable>();
    touchable.objCollider2D = WeakRef<Collider2D>(static_cast<Collider2D&>(area));
    auto& button = root.AddComponent<BaseButton>();
    button.touchable = touchable;
    holder.button = button;

    // Fully transparent: the frame is there for its size, which the aligner below takes as its
    // reference.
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
}  // namespace

// Appends to the manager's allTactics and tacticCards without clearing them, so a second call on
// the same manager would add a second set.
Board CreateBoard(Scene& scene, TacticsManager& tactics, const FormationCatalog& catalog) {
    SceneObject& board = scene.CreateObject("Board");
    board.AddComponent<Moveable>();
    board.AddComponent<Scalable>();
    Transform& boardTransform = board.GetTransform();

    SceneObject& pitch = scene.CreateObject("Pitch", &boardTransform);
    SpriteRenderer& pitchRenderer = pitch.AddComponent<SpriteRenderer>();

    SceneObject& formations = FormationBoardBuilder::Build(catalog, scene, &boardTransform);
    tactics.slotsParent = board;
    tactics.defaultTacticId = catalog.defaultTacticId;
    for (const auto& tactic : formations.GetComponent<TacticsCentralizer>()->tactics)
        tactics.allTactics.push_back(tactic);

    SceneObject& holders = scene.CreateObject("TacticCards", &boardTransform);
    // One picture is shared by all holders rather than drawn again for each.
    const std::shared_ptr<Sprite> plus = PlusPicture();
    const std::vector<Vector2> homes = BoardAssignment::HolderHomes(catalog);
    // The index ties three things together: the holder's name, its home and, when the list starts
    // empty, its place in tacticCards.
    for (size_t i = 0; i < homes.size(); ++i) {
        SceneObject& holder = Holder(scene, holders.GetTransform(), static_cast<int>(i), plus);
        holder.GetTransform().localPosition = {homes[i].x, homes[i].y, 0};
        tactics.tacticCards.emplace_back(*holder.GetComponent<TacticCard>());
    }

    // The picture: the pitch and the band under it.
    const float pitchHeight = catalog.pitchHeight, pitchWidth = catalog.pitchWidth;
    SpriteRenderer& frame = Block(scene, "PictureFrame", boardTransform,
                                  {pitchWidth, pitchHeight + BAND_HEIGHT}, Color::Clear());
    // The pitch is centred on the board, so the frame moves down by half the band to take it in.
    // With a pitch 10 high the frame is 11.3 high, centred at -0.65, and spans 5 to -6.3.
    frame.GetTransform().localPosition = {0, -BAND_HEIGHT / 2, 0};

    SceneObject& band = scene.CreateObject("PictureBand", &boardTransform);
    // Centred just under the pitch: with the same pitch of 10 it sits at -5.65 and spans -5 to
    // -6.3, ending level with the frame.
    band.GetTransform().localPosition = {0, -(pitchHeight + BAND_HEIGHT) / 2, 0};
    Block(scene, "Background", band.GetTransform(), {pitchWidth, BAND_HEIGHT}, PICTURE_INK);
    auto label = [&](const char* name, TextAlignH align, double size, Color color) {
        SceneObject& object = scene.CreateObject(name, &band.GetTransform());
        auto& text = object.AddComponent<TextLabel>();
        text.size = {pitchWidth - 0.6f, BAND_HEIGHT};
        text.style.fontFamily = "Bebas Neue";
        text.style.fontSizePx = size;
        // Long text shrinks to fit, down to half the size: the name from 72 to 36, the figures
        // from 56 to 28.
        text.style.autoSize = true;
        text.style.maxSizePx = size;
        text.style.minSizePx = size / 2;
        text.style.alignH = align;
        text.style.color = color;
        text.sortingOrder = PICTURE_SORTING_ORDER + 1;
        // The lambda's deduced return type would drop the reference and copy the label; std::ref
        // keeps it pointing at the component in the scene.
        return std::ref(text);
    };
    TextLabel& bandName = label("Name", TextAlignH::Left, 72, PICTURE_TEXT);
    TextLabel& bandFigures = label("Strength", TextAlignH::Right, 56, PICTURE_ACCENT);
    band.SetActive(false);
    return {board, pitchRenderer, frame.GetSceneObject(), band, bandName, bandFigures};
}

namespace {

// Builds one list cell: the picture in a strip at the left, with the name in the upper half and
// the detail in the lower half beside it. CreateCardChooser passes this function on as the
// template, so its signature has to fit there.
SceneObject& CardCell(Scene& scene, Transform* parent) {
    RectTransform& cell = CreateUiObject(scene, "CardCell", parent);
    ui::Fill(cell, ui::PANEL_LIGHT);
    auto& item = cell.GetSceneObject().AddComponent<AddEditTeamCardItem>();
    item.button = cell.GetSceneObject().AddComponent<Button>();
    RectTransform& picture = ui::Box(scene, "Picture", cell, {0, 0}, {0, 1}, {20, 15}, {250, -15});
    Image& image = picture.GetSceneObject().AddComponent<Image>();
    image.preserveAspect = true;
    // The picture and the texts ignore raycasts so that a tap on them reaches the cell's button.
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

}  // namespace

// Returns the safe area box and not the canvas, so panels made in it follow the area that
// PinToSafeArea is given to manage.
RectTransform& CreateChooserCanvas(Scene& scene) {
    RectTransform& canvasBox = CreateScaledCanvas(scene, "ChooserCanvas", CHOOSER_SORTING_ORDER);
    RectTransform& safe = ui::Box(scene, "SafeArea", canvasBox, {0, 0}, {1, 1});
    safe.GetSceneObject().AddComponent<PinToSafeArea>().rectTransform = safe;
    return safe;
}

ChooserPanel CreateChooserPanel(Scene& scene, RectTransform& canvas, const std::string& name,
                                const std::string& title, std::function<void()> onCancel) {
    RectTransform& panel = ui::Box(scene, name, canvas, {0, 0}, {1, 1});
    ui::Fill(panel, ui::INK);
    RectTransform& titleBox =
        ui::Box(scene, "Title", panel, {0, 1}, {1, 1}, {60, -TOP_BAR_HEIGHT}, {-60, 0});
    UiText& heading = ui::Text(titleBox, title, 84, ui::TEXT, 400, "Bebas Neue");
    heading.style.alignH = TextAlignH::Left;
    RecyclingListView& list = CreateRecyclingListView(scene, "List", &panel.GetTransform());
    // Leaves the title bar free above and 190 below for the Cancel button.
    ui::Place(*list.GetSceneObject().GetComponent<RectTransform>(), {0, 0}, {1, 1}, {40, 190},
              {-40, -TOP_BAR_HEIGHT});
    list.spacing = 12;
    // A wrapped message across the middle fifth of the panel, from 40% to 60% of its height; it
    // starts hidden and without text.
    RectTransform& empty = ui::Box(scene, "Empty", panel, {0, 0.4f}, {1, 0.6f}, {80, 0}, {-80, 0});
    UiText& message = ui::Text(empty, "", 56, ui::TEXT_MUTED);
    message.style.wrap = true;
    message.raycastTarget = false;
    empty.GetSceneObject().SetActive(false);
    Button& cancel = ui::TextButton(scene, "Cancel", panel, {0.5f, 0}, {0, 95}, {1000, 120},
                                    "Cancel", ui::PANEL_LIGHT, ui::TEXT, std::move(onCancel));
    panel.GetSceneObject().SetActive(false);
    return {panel, heading, list, message, cancel};
}

// Works on the ListChooser base, so it sets only what choosers have in common; the cell template
// is left to the code that makes the chooser.
void ConnectChooser(ListChooser& chooser, const ChooserPanel& panel) {
    chooser.scroller = panel.list;
    chooser.panelObject = panel.panel.GetSceneObject();
    chooser.cancelObject = panel.cancel.GetSceneObject();
}

CardChooser& CreateCardChooser(Scene& scene, const ChooserPanel& panel) {
    auto& chooser = panel.panel.GetSceneObject().AddComponent<CardChooser>();
    ConnectChooser(chooser, panel);
    // A name and a building function rather than a finished object, so no cell is made here.
    chooser.cardItemTemplate = {"CardCell", CardCell};
    (void)scene;
    return chooser;
}

}  // namespace tollavex::team_board
