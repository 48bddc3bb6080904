#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "cards/designs/DesignArtAhead.h"
#include "core/data/DataController.h"
#include "core/records/CustomizedCard.h"
#include "core/records/CustomizedTeam.h"
#include "core/records/VornCoach.h"
#include "draft/game/DraftDeal.h"
#include "draft/game/DraftGameMode.h"
#include "draft/game/DraftScore.h"
#include "input/widgets/BackKey.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "platform/engine/WeakRef.h"
#include "teams/board/BoardSizes.h"
#include "teams/board/TacticsManager.h"

namespace tollavex {

class CardChooser;
class ManagerChooser;
class PitchLibrary;
class SceneObject;
class Sprite;
class SpriteRenderer;
class TacticCard;
class TeamPicture;
class TextLabel;
class UiText;
class WriteGate;

// Runs the draft game: the fan confirms a formation, picks a captain from five of the mode's
// best, fills every other place from the five cards dealt to its holder, picks a manager, names
// the team and sees its rating, chemistry and score; then keeps the team (its cards join the
// collection) or shares its picture. The dealt cards are rendered by the card editor, one
// additive instance each, into the draft's own folder, which goes when the draft is left or
// kept. Opened from the Draft tab with draftGameMode and draftGameOption.
class DraftGameSceneManager : public Component, public TacticsManager::Listener {
  public:
    static constexpr float CHANGE_TACTIC_DURATION = TacticsManager::CHANGE_TACTIC_DURATION_MAX;
    // Between two card editor loads.
    static constexpr double CARD_RENDER_INTERVAL_S = 0.05;
    static constexpr int CAPTAIN_OPTIONS = 5;
    static constexpr int MANAGER_OPTIONS = 5;
    static constexpr int TEAM_NAME_MAX_CHARACTERS = 28;
    static constexpr const char* SHARED_PICTURE_FILE = "tempShared.png";

    static constexpr const char* EMPTY_POOL_MESSAGE = "No players to draft in this mode";
    static constexpr const char* NO_OPTIONS_MESSAGE = "No players were left for this place";
    static constexpr const char* CAPTAIN_STAYS_MESSAGE = "The captain keeps this place";
    static constexpr const char* LEAVE_QUESTION = "Leave this draft? Its cards are not kept.";
    static constexpr const char* NAME_TITLE = "Name your team";
    static constexpr const char* KEPT_MESSAGE = "Team kept: its cards are in My Cards";
    static constexpr const char* SHARE_FAILED_MESSAGE = "Could not share the team picture";

    // Hand-over from the Draft tab; outlive scene loads.
    static DraftGameOption draftGameOption;
    static DraftGameMode draftGameMode;
    // A kept team to show with VIEW; 0 plays a new draft.
    static int64_t tempCustomizedTeamId;
    // Every card of the current draft in dealing order (the card editor renders them by index);
    // kept until the next draft starts.
    static std::vector<CustomizedCard>& AllCustomizedCardsList();

    DraftGameSceneManager();
    ~DraftGameSceneManager() override;

    // Scene parts.
    WeakRef<CardChooser> cardChooser;
    WeakRef<UiText> chooserTitle;
    WeakRef<ManagerChooser> managerChooser;
    WeakRef<TacticsManager> tacticsManager;
    WeakRef<SceneObject> draftTitleObject;
    WeakRef<UiText> draftTitleText;
    WeakRef<SceneObject> okButtonObject;
    WeakRef<SceneObject> shareButtonObject;
    WeakRef<SceneObject> menuObject;
    WeakRef<SceneObject> formationSelector;
    WeakRef<SceneObject> sizeSelector;
    WeakRef<UiText> tacticText;
    WeakRef<UiText> sizeText;
    // What the fan is to do now ("Tap a place to pick its player").
    WeakRef<UiText> stepText;
    // The header's live figures.
    WeakRef<UiText> ratingText;
    WeakRef<UiText> chemistryText;
    WeakRef<UiText> filledText;
    WeakRef<SceneObject> managerButtonObject;
    WeakRef<UiText> managerText;
    WeakRef<SceneObject> finishButtonObject;
    WeakRef<SceneObject> keepButtonObject;
    // The finished view: the team's name, its score and how the score is made.
    WeakRef<SceneObject> resultObject;
    WeakRef<UiText> resultNameText;
    WeakRef<UiText> scoreText;
    WeakRef<UiText> sumText;
    WeakRef<UiText> resultManagerText;
    // By holder: the badge the captain's holder wears.
    std::vector<WeakRef<SceneObject>> captainBadges;
    // The team picture: its area, the band under the pitch and the band's texts.
    WeakRef<SceneObject> tacticSizeReference;
    WeakRef<SceneObject> pictureBandObject;
    WeakRef<TextLabel> bandNameText;
    WeakRef<TextLabel> bandStrengthText;
    std::shared_ptr<PitchLibrary> fieldSprites;
    WeakRef<SpriteRenderer> fieldRenderer;
    int cardOptionsPerPosition = 5;

    // State.
    // The formation shown, as an index into the board's formations.
    int32_t selectedTacticIndex = 0;
    // The holder whose chooser is open.
    int32_t selectedTacticCardIndex = 0;
    std::optional<CustomizedTeam> customizedTeam;
    // The pool being drawn from: the draft's own copy of the mode's pool.
    VornPlayerList gameModeSpecificVornPlayers;
    // By holder (index into the board's holders, not a place): the cards dealt to it. Options
    // stay with their holder whatever formation is shown.
    std::vector<std::vector<CustomizedCard>> customizedCardsOptionsPerTacticCard;
    std::vector<CustomizedCard> captainOptions;
    std::vector<VornCoach> managerOptions;
    std::optional<VornCoach> manager;
    // The holder the captain stands on; -1 before he is picked.
    int32_t captainTacticCardIndex = -1;
    DraftGameState draftGameState = DraftGameState::SELECT_FORMATION;

    // Controls.
    void OnOkClicked();
    void OnCancelChangePlayerClicked();
    void OnPreviousTacticButtonClicked();
    void OnNextTacticButtonClicked();
    void OnPreviousSizeButtonClicked();
    void OnNextSizeButtonClicked();
    // Asks first when leaving would lose a draft under way or a finished one not kept.
    void OnBackButtonClicked();
    // The phone's back button (Escape): closes a chooser first, else Back.
    void OnBackPressed();
    void OnManagerClicked();
    void OnFinishClicked();
    void OnKeepClicked();
    void OnShareButtonClicked();
    // What tapping holder `index` does: opens its chooser while the players are picked.
    void OnChangePlayerClicked(int index);

    // Steps.
    void PrepareStep1();
    void PrepareStep2();
    void PrepareStep3();
    void PrepareStep4();
    void FinishDraft(const std::string& teamName);
    void ShowDraft();

    void InitGameModeSpecificVornPlayers();
    // Deals every holder's options, the captain's and the managers', and starts their renders.
    void GenerateCardOptions();
    // The captain goes on the free place that fits him best and stays there.
    void OnCaptainChosen(const CustomizedCard& card);
    void OnCardChosen(int holderIndex, const CustomizedCard& card);
    void OnManagerChosen(const VornCoach& coach);

    bool IsInitialized() const { return initialized; }
    // True while a size switch runs or a holder glides or waits for its pictures.
    bool IsBusy() const;
    // The result of the board as it stands, manager included.
    DraftScore GetScore() const;
    // Every holder holds a card, but those that were dealt nothing, and the manager is chosen
    // (when there were managers to choose from).
    bool CanFinish() const;
    // Every holder that was dealt cards holds one.
    bool AllPlacesPicked() const;
    bool IsFinished() const { return finished; }
    // The dealt cards whose two pictures are on disk.
    size_t RenderedCardCount() const { return renderedCards.size(); }
    bool IsRendered(int64_t cardId) const { return renderedCards.contains(cardId); }
    // True while card editor instances are still to come or at work.
    bool IsRendering() const;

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
    // Shows the board in size `index` (BoardSizeSwitch::BIG or SMALL).
    std::shared_ptr<bool> ShowSize(int32_t index);
    Routine RenderDealtCards(size_t count);
    void WatchRenders();
    Routine KeepRoutine();
    Routine ShareRoutine();
    // What the team picture's band shows beside the name.
    std::string PictureFigures() const;
    std::vector<CustomizedCard> ChosenCards() const;
    TacticCard* Holder(int index) const;
    std::string RoleOf(int holderIndex) const;
    int64_t DraftTeamId() const;
    void Show(const WeakRef<SceneObject>& object, bool shown);
    void SetStep(const std::string& text);
    void RefreshStrength();
    void RefreshControls();
    // Back to the Draft tab; the draft's folder goes with the scene unless it was kept.
    void ReturnToDraftTab();
    bool HasDraftToLose() const;

    std::unique_ptr<TeamPicture> teamPicture;
    std::shared_ptr<WriteGate> cardFolderGate;
    std::unordered_set<int64_t> renderedCards;
    std::vector<int64_t> cardsToWatch;
    RoutineId renderRoutine = 0;
    DesignArtAhead artAhead;
    bool renderLoopRunning = false;
    BoardSizeSwitch sizeSwitch;
    BackKey backKey;
    bool initialized = false;
    bool finished = false;
    bool keeping = false;
    bool sharing = false;
    bool leaving = false;
    bool folderClosed = false;
    int framesToNextWatch = 0;
};

}  // namespace tollavex
