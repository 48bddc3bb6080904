#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/records/CustomizedCard.h"
#include "core/records/CustomizedTeam.h"
#include "input/widgets/BackKey.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "platform/engine/WeakRef.h"
#include "teams/board/BoardSizes.h"
#include "teams/board/TacticsManager.h"
#include "teams/rating/TeamStrength.h"

namespace tollavex {

class Camera;
class CardChooser;
class InputField;
class PitchLibrary;
class SceneObject;
class SpriteRenderer;
class TeamPicture;
class TextLabel;
class Texture;
class UiText;

// Runs the team editor: the fan names a team, steps through formations, card sizes and
// pitches, fills the eleven places from their cards, and saves the record with a picture of
// the board, shares that picture or deletes the team. Which team to open is handed over in
// tempCustomizedTeamId (0 for a new one).
class AddEditTeamSceneManager : public Component, public TacticsManager::Listener {
  public:
    static constexpr float CHANGE_TACTIC_DURATION = TacticsManager::CHANGE_TACTIC_DURATION_MAX;
    static constexpr const char* SHARED_PICTURE_FILE = "tempShared.png";
    static constexpr const char* DELETE_QUESTION = "Delete this team?";
    static constexpr const char* SHARE_FAILED_MESSAGE = "Could not share the team picture";

    // Hand-over from the scene that opens the editor; outlives scene loads.
    static int64_t tempCustomizedTeamId;

    AddEditTeamSceneManager();
    ~AddEditTeamSceneManager() override;

    // Scene parts.
    WeakRef<CardChooser> cardChooser;
    WeakRef<TacticsManager> tacticsManager;
    WeakRef<InputField> teamNameText;
    WeakRef<UiText> tacticText;
    WeakRef<UiText> sizeText;
    WeakRef<UiText> fieldText;
    // The header's live figures; filledText is empty once every place has a card.
    WeakRef<UiText> ratingText;
    WeakRef<UiText> chemistryText;
    WeakRef<UiText> filledText;
    WeakRef<SceneObject> formationSelectorObject;
    WeakRef<SceneObject> sizeSelectorObject;
    WeakRef<SceneObject> fieldSelectorObject;
    WeakRef<SceneObject> showMenuObject;
    WeakRef<SceneObject> hideMenuObject;
    WeakRef<SceneObject> menuObject;
    WeakRef<SceneObject> noCardsObject;
    // Shown only for a team that has been saved: a new one has nothing to delete.
    WeakRef<SceneObject> deleteButtonObject;
    // Draws the board on the screen; switched off once a save starts.
    WeakRef<Camera> teamCamera;
    // Its extent is the area of the team picture.
    WeakRef<SceneObject> tacticSizeReference;
    // The strip under the pitch that only the team picture shows: name, rating and chemistry.
    WeakRef<SceneObject> pictureBandObject;
    WeakRef<TextLabel> bandNameText;
    WeakRef<TextLabel> bandStrengthText;
    std::shared_ptr<PitchLibrary> fieldSprites;
    WeakRef<SpriteRenderer> fieldRenderer;

    // The formation shown, as an index into the board's formations.
    int32_t selectedTacticIndex = 0;
    // The holder whose card is being chosen.
    int32_t selectedTacticCardIndex = 0;
    int32_t fieldIndex = 0;
    std::optional<CustomizedTeam> customizedTeam;
    bool isSaving = false;

    // Controls.
    void OnShowMenuClicked();
    void OnHideMenuClicked();
    // Asks "Discard changes?" first when the board differs from the team as it was opened.
    void OnBackButtonClicked();
    // The phone's back button (Escape): closes the chooser when it is open, else Back.
    void OnBackPressed();
    void OnSaveButtonClicked();
    // Asks "Delete this team?" first; a team never saved just leaves.
    void OnDeleteButtonClicked();
    void OnShareButtonClicked();
    void OnPreviousTacticButtonClicked();
    void OnNextTacticButtonClicked();
    void OnPreviousSizeButtonClicked();
    void OnNextSizeButtonClicked();
    void OnPreviousFieldClicked();
    void OnNextFieldClicked();
    void OnCancelChangePlayerClicked();
    // What tapping holder `index` does: opens the chooser for that place.
    void OnTacticCardClicked(int index);

    // True once the team is on the board and the controls work.
    bool IsInitialized() const { return initialized; }
    // True while a size switch runs or a holder glides or waits for its pictures.
    bool IsBusy() const;
    // What the header shows now.
    TeamStrength GetStrength() const;
    // The team as the board shows it now, as a save would store it.
    CustomizedTeam ShownRecord() const;
    bool HasUnsavedChanges() const;
    int FieldCount() const;

    // The second phase of a save, also for tools: switches to small pictures, waits for
    // every holder's pictures and writes the team picture to `path`. The flag is set to the
    // outcome when it is over (false when the scene went first).
    std::shared_ptr<std::optional<bool>> StartTeamPicture(std::string path);
    // The board as shown now, band included, 1024 pixels high; none when it measures nothing.
    std::shared_ptr<Texture> PhotographTeam();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTacticChanged(Tactic& tactic) override;

  private:
    Routine Init();
    void InitCustomizedTeam();
    void InitTacticCardButtons();
    void OnTacticIndexChanged();
    void OnFieldIndexChanged();
    // Shows the board in size `index` (BoardSizeSwitch::BIG or SMALL).
    std::shared_ptr<bool> ShowSize(int32_t index);
    Routine SaveRoutine();
    Routine TeamPictureRoutine(std::string path, std::shared_ptr<std::optional<bool>> written);
    Routine ShareRoutine();
    Task<bool> SavePictureToDisk(std::string path);
    // What the picture's band shows beside the name.
    std::string PictureFigures() const;
    // The save's one success point: the team is on disk, its picture written (or the fan told
    // that it could not be).
    void OnTeamSaved(const CustomizedTeam& team);
    void DeleteTeam();
    void ReturnToMainScene();
    void OnCardChosen(const CustomizedCard& card);
    void RefreshStrength();

    // Photographs tacticSizeReference's area as the card pictures are photographed.
    std::unique_ptr<TeamPicture> teamPicture;
    // Of the last size switch; none before the first.
    BoardSizeSwitch sizeSwitch;
    CustomizedTeam openedRecord;
    BackKey backKey;
    bool initialized = false;
    bool sharing = false;
};

}  // namespace tollavex
