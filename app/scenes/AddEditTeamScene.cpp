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
#include "scenes/TeamBoardParts.h"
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

using Handler = void (AddEditTeamSceneManager::*)();

std::function<void()> Call(AddEditTeamSceneManager& editor, Handler handler) {
    return [&editor, handler] { (editor.*handler)(); };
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

    const team_board::Board parts = team_board::CreateBoard(scene, tactics, *catalog);
    SceneObject& board = parts.root;
    editor.fieldRenderer = parts.pitch;
    editor.tacticSizeReference = parts.pictureFrame;
    editor.pictureBandObject = parts.band;
    editor.bandNameText = parts.bandName;
    editor.bandStrengthText = parts.bandFigures;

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

    const team_board::ChooserPanel panel = team_board::CreateChooserPanel(
        scene, team_board::CreateChooserCanvas(scene), "CardsPanel", "Choose a card",
        Call(editor, &AddEditTeamSceneManager::OnCancelChangePlayerClicked));
    panel.emptyMessage.text =
        "No cards yet.\nMake your cards on the Cards tab, then put them in a team.";
    editor.noCardsObject = panel.emptyMessage.GetSceneObject();
    CardChooser& chooser = team_board::CreateCardChooser(scene, panel);
    chooser.hiddenWhileOpen.push_back(menu.GetSceneObject());
    editor.cardChooser = chooser;
}

}  // namespace tollavex
