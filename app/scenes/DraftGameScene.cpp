#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "cards/renderer/CustomizedCardUtils.h"
#include "core/singleton/Singleton.h"
#include "draft/game/CoachItem.h"
#include "draft/game/DraftGameSceneManager.h"
#include "draft/game/ManagerChooser.h"
#include "input/buttons/Selector.h"
#include "input/widgets/UiFactory.h"
#include "motion/animators/Moveable.h"
#include "motion/animators/Scalable.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/RecyclingListView.h"
#include "scenes/AppScenes.h"
#include "scenes/ContentLibrary.h"
#include "scenes/EditorChrome.h"
#include "scenes/TeamBoardParts.h"
#include "teams/board/TacticCard.h"
#include "teams/board/TacticsManager.h"
#include "teams/editor/BoardFitter.h"
#include "teams/editor/CardChooser.h"
#include "teams/formations/FormationCatalog.h"
#include "teams/pitch/PitchLibrary.h"

namespace tollavex {

namespace {

constexpr float TOP_BAR_HEIGHT = editor_chrome::TOP_BAR_HEIGHT;
constexpr float HEADER_HEIGHT = 110;
constexpr float STEP_HEIGHT = 90;
constexpr float MENU_HEIGHT = 560;
// The captain's badge: a disc on the holder's top left corner, over the card.
constexpr float BADGE_SIZE = 0.62f;

using Handler = void (DraftGameSceneManager::*)();

std::function<void()> Call(DraftGameSceneManager& game, Handler handler) {
    return [&game, handler] { (game.*handler)(); };
}

// A left-aligned label that only shows: taps go through it.
UiText& LeftLabel(RectTransform& box, double size, ui::UiColor color, int weight = 400,
                  const std::string& font = "Roboto Condensed") {
    UiText& text = ui::Text(box, "", size, color, weight, font);
    text.style.alignH = TextAlignH::Left;
    text.raycastTarget = false;
    return text;
}

// A disc with a C, at 100 pixels a unit.
std::shared_ptr<Sprite> CaptainBadgePicture() {
    const int side = static_cast<int>(BADGE_SIZE * 100);
    std::shared_ptr<Texture> texture = Texture::Create(side, side, "captain-badge");
    if (!texture)
        return nullptr;
    {
        CairoContextPtr cr(cairo_create(texture->GetSurface()));
        const double centre = side / 2.0;
        cairo_arc(cr.get(), centre, centre, centre - 2, 0, 2 * std::numbers::pi);
        const Color ink = team_board::PICTURE_INK, accent = team_board::PICTURE_ACCENT;
        cairo_set_source_rgba(cr.get(), ink.r, ink.g, ink.b, 1);
        cairo_fill(cr.get());
        cairo_arc(cr.get(), centre, centre, centre - 6, 0, 2 * std::numbers::pi);
        cairo_set_source_rgba(cr.get(), accent.r, accent.g, accent.b, 1);
        cairo_fill(cr.get());
        // The C: an open ring.
        cairo_set_line_width(cr.get(), side * 0.13);
        cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_ROUND);
        cairo_arc(cr.get(), centre, centre, side * 0.22, 0.25 * std::numbers::pi,
                  1.75 * std::numbers::pi);
        cairo_set_source_rgba(cr.get(), ink.r, ink.g, ink.b, 1);
        cairo_stroke(cr.get());
    }
    cairo_surface_flush(texture->GetSurface());
    texture->MarkDirty();
    return Sprite::Create(std::move(texture));
}

void CaptainBadges(Scene& scene, DraftGameSceneManager& game, TacticsManager& tactics) {
    const std::shared_ptr<Sprite> picture = CaptainBadgePicture();
    for (const WeakRef<TacticCard>& holder : tactics.tacticCards) {
        SceneObject& badge =
            scene.CreateObject("CaptainBadge", &holder->GetSceneObject().GetTransform());
        // On the top right corner, clear of the card's rating on the left.
        badge.GetTransform().localPosition = {team_board::HOLDER_SIZE.x / 2 - BADGE_SIZE / 4,
                                              team_board::HOLDER_SIZE.y / 2 - BADGE_SIZE / 4, 0};
        auto& renderer = badge.AddComponent<SpriteRenderer>();
        renderer.sprite = picture;
        renderer.sortingOrder = team_board::PICTURE_SORTING_ORDER + 2;
        badge.SetActive(false);
        game.captainBadges.emplace_back(badge);
    }
}

SceneObject& CoachCell(Scene& scene, Transform* parent) {
    RectTransform& cell = CreateUiObject(scene, "CoachCell", parent);
    ui::Fill(cell, ui::PANEL_LIGHT);
    auto& item = cell.GetSceneObject().AddComponent<CoachItem>();
    item.button = cell.GetSceneObject().AddComponent<Button>();
    RectTransform& flag = ui::Box(scene, "Flag", cell, {0, 0}, {0, 1}, {30, 35}, {230, -35});
    Image& image = flag.GetSceneObject().AddComponent<Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    item.flagImage = image;
    RectTransform& name = ui::Box(scene, "Name", cell, {0, 0.45f}, {1, 1}, {270, 0}, {-30, -15});
    item.nameText = LeftLabel(name, 60, ui::TEXT, 700, "Bebas Neue");
    RectTransform& nation = ui::Box(scene, "Nation", cell, {0, 0}, {1, 0.45f}, {270, 15}, {-30, 0});
    item.nationText = LeftLabel(nation, 44, ui::TEXT_MUTED);
    return cell.GetSceneObject();
}

}  // namespace

void BuildDraftGameScene(Scene& scene) {
    auto* library = Singleton::GetFirst<ContentLibrary>();
    const std::shared_ptr<const FormationCatalog> catalog =
        library ? library->Formations()
                : std::make_shared<const FormationCatalog>(FormationCatalog::LoadShipped());

    SceneObject& root = scene.CreateObject("DraftGameSceneManager");
    auto& game = root.AddComponent<DraftGameSceneManager>();
    auto& tactics = scene.CreateObject("TacticsManager").AddComponent<TacticsManager>();
    game.tacticsManager = tactics;
    game.fieldSprites = library ? library->Pitches() : std::make_shared<PitchLibrary>();

    const editor_chrome::Cameras cameras = editor_chrome::CreateCameras(scene, "Draft Camera");
    const team_board::Board parts = team_board::CreateBoard(scene, tactics, *catalog);
    SceneObject& board = parts.root;
    game.fieldRenderer = parts.pitch;
    game.tacticSizeReference = parts.pictureFrame;
    game.pictureBandObject = parts.band;
    game.bandNameText = parts.bandName;
    game.bandStrengthText = parts.bandFigures;
    CaptainBadges(scene, game, tactics);

    // Top bar: back, the draft's title, share once the draft is finished.
    RectTransform& safe = editor_chrome::CreateCanvas(scene).safeArea;
    RectTransform& bar =
        ui::Box(scene, "TopBar", safe, {0, 1}, {1, 1}, {0, -TOP_BAR_HEIGHT}, {0, 0});
    ui::Fill(bar, ui::PANEL);
    ui::TextButton(scene, "Back", bar, {0, 0.5f}, {130, 0}, {220, 120}, "Back", ui::PANEL_LIGHT,
                   ui::TEXT, Call(game, &DraftGameSceneManager::OnBackButtonClicked));
    RectTransform& title = ui::Box(scene, "Title", bar, {0, 0}, {1, 1}, {270, 0}, {-270, 0});
    UiText& titleText = ui::Text(title, "Draft", 76, ui::TEXT, 400, "Bebas Neue");
    titleText.raycastTarget = false;
    game.draftTitleObject = title.GetSceneObject();
    game.draftTitleText = titleText;
    game.shareButtonObject =
        ui::TextButton(scene, "Share", bar, {1, 0.5f}, {-130, 0}, {220, 120}, "Share",
                       ui::PANEL_LIGHT, ui::TEXT,
                       Call(game, &DraftGameSceneManager::OnShareButtonClicked))
            .GetSceneObject();

    // Under it the team's figures and what to do now.
    RectTransform& header =
        ui::Box(scene, "Header", safe, {0, 1}, {1, 1},
                {0, -TOP_BAR_HEIGHT - HEADER_HEIGHT - STEP_HEIGHT}, {0, -TOP_BAR_HEIGHT});
    ui::Fill(header, ui::INK);
    auto figure = [&](const char* name, float from, float to, ui::UiColor color) {
        RectTransform& box =
            ui::Box(scene, name, header, {from, 0}, {to, 1}, {20, STEP_HEIGHT + 10}, {-20, -10});
        UiText& text = ui::Text(box, "", 64, color, 400, "Bebas Neue");
        text.raycastTarget = false;
        return WeakRef<UiText>(text);
    };
    game.ratingText = figure("Rating", 0, 0.38f, ui::TEXT);
    game.chemistryText = figure("Chemistry", 0.38f, 0.8f, ui::ACCENT);
    game.filledText = figure("Filled", 0.8f, 1, ui::TEXT_MUTED);
    RectTransform& step =
        ui::Box(scene, "Step", header, {0, 0}, {1, 0}, {40, 0}, {-40, STEP_HEIGHT});
    UiText& stepText = ui::Text(step, "", 48, ui::TEXT_MUTED);
    stepText.raycastTarget = false;
    game.stepText = stepText;

    // The menu, one set of controls a step, from the bottom up.
    RectTransform& menu = ui::Box(scene, "Menu", safe, {0, 0}, {1, 0}, {0, 0}, {0, MENU_HEIGHT});
    game.menuObject = menu.GetSceneObject();
    game.okButtonObject =
        ui::TextButton(scene, "Ok", menu, {0.5f, 0}, {0, 90}, {1000, 130}, "OK", ui::ACCENT,
                       ui::ON_ACCENT, Call(game, &DraftGameSceneManager::OnOkClicked))
            .GetSceneObject();
    Selector& formations =
        ui::SelectorRow(scene, "FormationSelector", menu, {0.5f, 0}, {0, 230},
                        Call(game, &DraftGameSceneManager::OnPreviousTacticButtonClicked),
                        Call(game, &DraftGameSceneManager::OnNextTacticButtonClicked));
    game.tacticText = formations.nameText;
    game.formationSelector = formations.GetSceneObject();

    game.finishButtonObject = ui::TextButton(scene, "Finish", menu, {0.5f, 0}, {0, 240},
                                             {1000, 130}, "Finish", ui::ACCENT, ui::ON_ACCENT,
                                             Call(game, &DraftGameSceneManager::OnFinishClicked))
                                  .GetSceneObject();
    Button& managerButton = ui::TextButton(scene, "Manager", menu, {0.5f, 0}, {0, 90}, {1000, 130},
                                           "Pick a manager", ui::PANEL_LIGHT, ui::TEXT,
                                           Call(game, &DraftGameSceneManager::OnManagerClicked));
    game.managerButtonObject = managerButton.GetSceneObject();
    game.managerText = ui::LabelOf(managerButton);

    game.keepButtonObject =
        ui::TextButton(scene, "Keep", menu, {0.5f, 0}, {0, 90}, {1000, 130}, "Keep this team",
                       ui::ACCENT, ui::ON_ACCENT, Call(game, &DraftGameSceneManager::OnKeepClicked))
            .GetSceneObject();
    Selector& sizes =
        ui::SelectorRow(scene, "SizeSelector", menu, {0.5f, 0}, {0, 230},
                        Call(game, &DraftGameSceneManager::OnPreviousSizeButtonClicked),
                        Call(game, &DraftGameSceneManager::OnNextSizeButtonClicked));
    game.sizeText = sizes.nameText;
    game.sizeSelector = sizes.GetSceneObject();
    RectTransform& result = ui::Box(scene, "Result", menu, {0, 0}, {1, 0}, {40, 300}, {-40, 540});
    ui::Fill(result, ui::PANEL);
    RectTransform& resultName =
        ui::Box(scene, "Name", result, {0, 0.64f}, {0.55f, 1}, {30, 0}, {0, -10});
    game.resultNameText = LeftLabel(resultName, 64, ui::TEXT, 400, "Bebas Neue");
    RectTransform& resultManager =
        ui::Box(scene, "Manager", result, {0, 0.34f}, {0.6f, 0.64f}, {30, 0}, {0, 0});
    game.resultManagerText = LeftLabel(resultManager, 40, ui::TEXT);
    RectTransform& score =
        ui::Box(scene, "Score", result, {0.6f, 0.3f}, {1, 1}, {0, 0}, {-30, -10});
    UiText& scoreText = ui::Text(score, "", 110, ui::ACCENT, 400, "Bebas Neue");
    scoreText.style.alignH = TextAlignH::Right;
    scoreText.raycastTarget = false;
    game.scoreText = scoreText;
    RectTransform& sum = ui::Box(scene, "Sum", result, {0, 0}, {1, 0.34f}, {30, 10}, {-30, 0});
    game.sumText = LeftLabel(sum, 44, ui::TEXT_MUTED);
    game.resultObject = result.GetSceneObject();

    // The board keeps to the space between the header and the menu.
    auto& fitter = board.AddComponent<BoardFitter>();
    fitter.boardMoveable = *board.GetComponent<Moveable>();
    fitter.boardScalable = *board.GetComponent<Scalable>();
    fitter.boardSize = {catalog->pitchWidth, catalog->pitchHeight};
    fitter.camera = cameras.backdrop;
    fitter.above = header;
    fitter.below = menu;

    // The choosers: the dealt cards (and the captain's), and the managers.
    RectTransform& chooserCanvas = team_board::CreateChooserCanvas(scene);
    const team_board::ChooserPanel cards = team_board::CreateChooserPanel(
        scene, chooserCanvas, "CardsPanel", "Pick a player",
        Call(game, &DraftGameSceneManager::OnCancelChangePlayerClicked));
    CardChooser& cardChooser = team_board::CreateCardChooser(scene, cards);
    cardChooser.hiddenWhileOpen.push_back(menu.GetSceneObject());
    game.cardChooser = cardChooser;
    game.chooserTitle = cards.title;

    const team_board::ChooserPanel coaches = team_board::CreateChooserPanel(
        scene, chooserCanvas, "ManagersPanel", "Pick your manager",
        Call(game, &DraftGameSceneManager::OnCancelChangePlayerClicked));
    auto& managerChooser = coaches.panel.GetSceneObject().AddComponent<ManagerChooser>();
    team_board::ConnectChooser(managerChooser, coaches);
    managerChooser.coachItemTemplate = {"CoachCell", CoachCell};
    managerChooser.hiddenWhileOpen.push_back(menu.GetSceneObject());
    managerChooser.flagOf =
        [flags = library ? library->Flags()
                         : CustomizedCardUtils::FlagSprites{}](const std::string& nationality) {
            return CustomizedCardUtils::FindFlag(flags, nationality);
        };
    game.managerChooser = managerChooser;
}

}  // namespace tollavex
