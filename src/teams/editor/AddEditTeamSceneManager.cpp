#include "teams/editor/AddEditTeamSceneManager.h"

#include <algorithm>

#include "cards/editor/AddEditCardSceneManager.h"
#include "core/data/DataController.h"
#include "core/loading/Loading.h"
#include "core/singleton/SceneName.h"
#include "core/singleton/Singleton.h"
#include "core/utils/ListUtils.h"
#include "input/buttons/BaseButton.h"
#include "input/sceneutils/SceneObjectUtils.h"
#include "input/touch/MouseUIUtils.h"
#include "input/widgets/ModalDialog.h"
#include "input/widgets/Toast.h"
#include "motion/animators/Moveable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/Texture.h"
#include "platform/services/AppPaths.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/UiText.h"
#include "platform/ui/widgets/InputField.h"
#include "services/review/ReviewManager.h"
#include "services/social/AchievementEvents.h"
#include "storage/FileUtils.h"
#include "storage/ids/IdGenerator.h"
#include "teams/board/BoardSizes.h"
#include "teams/board/TacticCard.h"
#include "teams/board/TeamPicture.h"
#include "teams/editor/CardChooser.h"
#include "teams/editor/CustomizedTeamUtils.h"
#include "teams/formations/Tactic.h"
#include "teams/list/TeamsSceneManager.h"
#include "teams/pitch/PitchLibrary.h"

namespace tollavex {

int64_t AddEditTeamSceneManager::tempCustomizedTeamId = 0;

namespace {

// Reports false for a picture routine that was stopped before it could say.
struct FailWhenUnanswered {
    std::shared_ptr<std::optional<bool>> outcome;
    ~FailWhenUnanswered() {
        if (outcome && !outcome->has_value())
            *outcome = false;
    }
};

}  // namespace

AddEditTeamSceneManager::AddEditTeamSceneManager() = default;
AddEditTeamSceneManager::~AddEditTeamSceneManager() = default;

void AddEditTeamSceneManager::Awake() {
    teamPicture = std::make_unique<TeamPicture>(TeamPicture::Parts{
        tacticsManager, tacticSizeReference, pictureBandObject, bandNameText, bandStrengthText});
    if (TacticsManager* board = tacticsManager.Get())
        board->AddListener(this);
}

void AddEditTeamSceneManager::Start() {
    StartRoutine(Init());
}

void AddEditTeamSceneManager::OnDestroy() {
    if (TacticsManager* board = tacticsManager.Get())
        board->RemoveListener(this);
    // Left in the middle of a save some other way than back: the overlay must not stay up.
    if (isSaving)
        if (auto* loading = Singleton::GetFirst<Loading>())
            loading->Hide();
    teamPicture.reset();
}

// ---- Opening --------------------------------------------------------------------------------

Routine AddEditTeamSceneManager::Init() {
    OnShowMenuClicked();
    OnCancelChangePlayerClicked();
    {
        Until ready{[] { return DataController::FindLoaded() != nullptr; }};
        co_await ready;
    }
    const auto& cards = Singleton::GetFirst<DataController>()->SavedData().customizedCards;
    SceneObjectUtils::SetActive(noCardsObject, !cards || cards->empty());
    if (CardChooser* chooser = cardChooser.Get())
        chooser->SetCards(cards ? *cards : std::vector<CustomizedCard>{}, -1);
    // Reading the team's pictures is most of the wait, so it starts before the board has
    // settled: the pictures are fitted when they arrive and once more when the size switch is
    // over. Only the formation waits for the board.
    std::shared_ptr<bool> switched = ShowSize(sizeSwitch.Index());
    InitCustomizedTeam();
    {
        WeakRef<TacticsManager> board = tacticsManager;
        Until boardReady{[board] { return board && board->IsInitialized(); }};
        co_await boardReady;
    }
    OnTacticIndexChanged();
    InitTacticCardButtons();
    SceneObjectUtils::SetActive(deleteButtonObject, customizedTeam.has_value());
    {
        Until over{[switched] { return *switched; }};
        co_await over;
    }
    openedRecord = ShownRecord();
    initialized = true;
}

void AddEditTeamSceneManager::InitCustomizedTeam() {
    TacticsManager& board = *tacticsManager;
    customizedTeam = CustomizedTeamUtils::GetCustomizedTeam(tempCustomizedTeamId);
    CustomizedTeamUtils::Bind(customizedTeam ? &*customizedTeam : nullptr, board,
                              teamNameText.Get());
    if (customizedTeam) {
        // An id no formation has leaves the first one.
        for (size_t i = 0; i < board.allTactics.size(); ++i)
            if (board.allTactics[i] && board.allTactics[i]->Id() == customizedTeam->tacticId) {
                selectedTacticIndex = static_cast<int32_t>(i);
                break;
            }
        fieldIndex = customizedTeam->fieldIndex;
    }
    OnFieldIndexChanged();
}

void AddEditTeamSceneManager::InitTacticCardButtons() {
    const auto& holders = tacticsManager->tacticCards;
    for (size_t i = 0; i < holders.size(); ++i) {
        BaseButton* button = holders[i] ? holders[i]->button.Get() : nullptr;
        if (!button)
            continue;
        button->clickCallBack = [this, i](BaseButton&) {
            // A tap on the interface over the board is not a tap on the holder below it.
            if (!MouseUIUtils::IsMouseOverUIWithIgnores(GetEngine()))
                OnTacticCardClicked(static_cast<int>(i));
        };
    }
}

// ---- Selectors ------------------------------------------------------------------------------

void AddEditTeamSceneManager::OnPreviousTacticButtonClicked() {
    selectedTacticIndex -= 1;
    OnTacticIndexChanged();
}

void AddEditTeamSceneManager::OnNextTacticButtonClicked() {
    selectedTacticIndex += 1;
    OnTacticIndexChanged();
}

void AddEditTeamSceneManager::OnTacticIndexChanged() {
    BoardSizes::ShowFormation(tacticsManager.Get(), selectedTacticIndex, CHANGE_TACTIC_DURATION,
                              tacticText.Get());
}

void AddEditTeamSceneManager::OnTacticChanged(Tactic&) {
    RefreshStrength();
}

void AddEditTeamSceneManager::OnPreviousSizeButtonClicked() {
    sizeSwitch.Step(*this, tacticsManager, sizeText.Get(), -1);
}

void AddEditTeamSceneManager::OnNextSizeButtonClicked() {
    sizeSwitch.Step(*this, tacticsManager, sizeText.Get(), 1);
}

std::shared_ptr<bool> AddEditTeamSceneManager::ShowSize(int32_t index) {
    return sizeSwitch.Show(*this, tacticsManager, sizeText.Get(), index);
}

int AddEditTeamSceneManager::FieldCount() const {
    return fieldSprites ? static_cast<int>(fieldSprites->Count()) : 0;
}

void AddEditTeamSceneManager::OnPreviousFieldClicked() {
    fieldIndex -= 1;
    fieldIndex = ListUtils::WrapIndex(fieldIndex, FieldCount());
    OnFieldIndexChanged();
}

void AddEditTeamSceneManager::OnNextFieldClicked() {
    fieldIndex += 1;
    fieldIndex = ListUtils::WrapIndex(fieldIndex, FieldCount());
    OnFieldIndexChanged();
}

void AddEditTeamSceneManager::OnFieldIndexChanged() {
    // A stored pitch this version does not have shows the first one, and is saved as such.
    if (fieldIndex < 0 || fieldIndex >= FieldCount())
        fieldIndex = 0;
    if (UiText* text = fieldText.Get())
        text->text = "Field " + std::to_string(fieldIndex + 1);
    if (SpriteRenderer* renderer = fieldRenderer.Get()) {
        std::shared_ptr<Sprite> pitch =
            FieldCount() > 0 ? fieldSprites->Get(static_cast<size_t>(fieldIndex)) : nullptr;
        renderer->sprite = pitch ? pitch : CreatePlainPitchSprite();
    }
}

// ---- Menu and chooser -----------------------------------------------------------------------

void AddEditTeamSceneManager::OnShowMenuClicked() {
    SceneObject* field = teamNameText ? &teamNameText->GetSceneObject() : nullptr;
    SceneObjectUtils::SetActive(WeakRef<SceneObject>(field), true);
    SceneObjectUtils::SetActive(formationSelectorObject, true);
    SceneObjectUtils::SetActive(sizeSelectorObject, true);
    SceneObjectUtils::SetActive(fieldSelectorObject, true);
    SceneObjectUtils::SetActive(hideMenuObject, true);
    SceneObjectUtils::SetActive(showMenuObject, false);
}

void AddEditTeamSceneManager::OnHideMenuClicked() {
    SceneObject* field = teamNameText ? &teamNameText->GetSceneObject() : nullptr;
    if (InputField* input = teamNameText.Get())
        input->DeactivateInputField();
    SceneObjectUtils::SetActive(WeakRef<SceneObject>(field), false);
    SceneObjectUtils::SetActive(formationSelectorObject, false);
    SceneObjectUtils::SetActive(sizeSelectorObject, false);
    SceneObjectUtils::SetActive(fieldSelectorObject, false);
    SceneObjectUtils::SetActive(hideMenuObject, false);
    SceneObjectUtils::SetActive(showMenuObject, true);
}

void AddEditTeamSceneManager::OnTacticCardClicked(int index) {
    CardChooser* chooser = cardChooser.Get();
    if (!chooser || isSaving || index < 0 ||
        index >= static_cast<int>(tacticsManager->tacticCards.size()))
        return;
    if (InputField* input = teamNameText.Get())
        input->DeactivateInputField();
    selectedTacticCardIndex = index;
    chooser->Open([this](const CustomizedCard& card) { OnCardChosen(card); });
}

void AddEditTeamSceneManager::OnCardChosen(const CustomizedCard& card) {
    const auto& holders = tacticsManager->tacticCards;
    if (selectedTacticCardIndex < 0 || selectedTacticCardIndex >= static_cast<int>(holders.size()))
        return;
    if (TacticCard* holder = holders[static_cast<size_t>(selectedTacticCardIndex)].Get())
        holder->Bind(card, -1);
    RefreshStrength();
}

void AddEditTeamSceneManager::OnCancelChangePlayerClicked() {
    if (CardChooser* chooser = cardChooser.Get())
        chooser->Close();
}

// ---- Header ---------------------------------------------------------------------------------

TeamStrength AddEditTeamSceneManager::GetStrength() const {
    const TacticsManager* board = tacticsManager.Get();
    return board ? TeamStrengthUtils::Measure(*board) : TeamStrength{};
}

void AddEditTeamSceneManager::RefreshStrength() {
    const TeamStrength strength = GetStrength();
    if (UiText* text = ratingText.Get())
        text->text = strength.RatingText();
    if (UiText* text = chemistryText.Get())
        text->text = strength.ChemistryText();
    if (UiText* text = filledText.Get())
        text->text = strength.IsFull() ? std::string() : strength.FilledText();
}

bool AddEditTeamSceneManager::IsBusy() const {
    return sizeSwitch.IsSwitching() || BoardSizes::AnyHolderBusy(tacticsManager.Get());
}

// ---- Leaving, saving, deleting --------------------------------------------------------------

CustomizedTeam AddEditTeamSceneManager::ShownRecord() const {
    CustomizedTeam shown = customizedTeam.value_or(CustomizedTeam{});
    if (const TacticsManager* board = tacticsManager.Get())
        CustomizedTeamUtils::SaveToCustomizedTeam(shown, *board, teamNameText.Get(), fieldIndex);
    return shown;
}

bool AddEditTeamSceneManager::HasUnsavedChanges() const {
    return initialized && !(ShownRecord() == openedRecord);
}

void AddEditTeamSceneManager::OnBackButtonClicked() {
    if (isSaving)
        return;
    LeaveDiscardingChanges(HasUnsavedChanges(), [self = WeakRef<AddEditTeamSceneManager>(*this)] {
        if (AddEditTeamSceneManager* editor = self.Get())
            editor->ReturnToMainScene();
    });
}

void AddEditTeamSceneManager::OnBackPressed() {
    if (isSaving)
        return;
    if (CardChooser* chooser = cardChooser.Get(); chooser && chooser->IsOpen())
        OnCancelChangePlayerClicked();
    else
        OnBackButtonClicked();
}

void AddEditTeamSceneManager::Update() {
    if (backKey.WasPressed(GetEngine()) && initialized)
        OnBackPressed();
}

void AddEditTeamSceneManager::ReturnToMainScene() {
    if (auto* loading = Singleton::GetFirst<Loading>())
        loading->Hide();
    // The fan comes back to the list of teams, not to the first tab.
    TeamsSceneManager::showOnNextOpen = true;
    GetEngine().Scenes().LoadScene(SceneName::MAIN);
}

void AddEditTeamSceneManager::OnSaveButtonClicked() {
    if (isSaving || !initialized)
        return;
    isSaving = true;
    OnCancelChangePlayerClicked();
    if (Camera* camera = teamCamera.Get())
        camera->SetEnabled(false);
    if (auto* loading = Singleton::GetFirst<Loading>())
        loading->Show();
    StartRoutine(SaveRoutine());
}

Routine AddEditTeamSceneManager::SaveRoutine() {
    if (!customizedTeam) {
        customizedTeam = CustomizedTeam{};
        customizedTeam->id = IdGenerator::GenerateUniqueId();
    }
    CustomizedTeamUtils::SaveToCustomizedTeam(*customizedTeam, *tacticsManager, teamNameText.Get(),
                                              fieldIndex);
    // The record first: whatever happens to the picture, the team is kept.
    auto* controller = Singleton::GetFirst<DataController>();
    SavedData& saved = controller->SavedData();
    if (!saved.customizedTeams)
        saved.customizedTeams.emplace();
    if (CustomizedTeam* stored = CustomizedTeamUtils::FindCustomizedTeam(customizedTeam->id))
        *stored = *customizedTeam;
    else
        saved.customizedTeams->push_back(*customizedTeam);
    controller->Save();

    const std::shared_ptr<std::optional<bool>> written =
        StartTeamPicture(CustomizedTeamUtils::GetCustomizedTeamPNGPath(customizedTeam->id));
    {
        Until over{[written] { return written->has_value(); }};
        co_await over;
    }
    if (!**written)
        ShowToast("The team is saved, but its picture could not be written");
    OnTeamSaved(*customizedTeam);
}

void AddEditTeamSceneManager::OnTeamSaved(const CustomizedTeam&) {
    AchievementEvents::TeamSaved();
    ReviewManager::ShowReview();
    ReturnToMainScene();
}

std::shared_ptr<std::optional<bool>> AddEditTeamSceneManager::StartTeamPicture(std::string path) {
    auto written = std::make_shared<std::optional<bool>>();
    StartRoutine(TeamPictureRoutine(std::move(path), written));
    return written;
}

Routine AddEditTeamSceneManager::TeamPictureRoutine(std::string path,
                                                    std::shared_ptr<std::optional<bool>> written) {
    FailWhenUnanswered answer{written};
    // The saved picture always shows the small cards, whatever the fan was looking at.
    {
        Until small{[finished = ShowSize(BoardSizeSwitch::SMALL)] { return *finished; }};
        co_await small;
    }
    {
        Until settled{[this] { return !IsBusy(); }};
        co_await settled;
    }
    Task<bool> saving = SavePictureToDisk(std::move(path));
    const bool ok = co_await saving;
    *written = ok;
}

std::string AddEditTeamSceneManager::PictureFigures() const {
    const TeamStrength strength = GetStrength();
    return strength.RatingText() + "   " + strength.ChemistryText();
}

std::shared_ptr<Texture> AddEditTeamSceneManager::PhotographTeam() {
    const std::string name = teamNameText ? teamNameText->GetText() : std::string();
    return teamPicture ? teamPicture->Photograph(name, PictureFigures()) : nullptr;
}

Task<bool> AddEditTeamSceneManager::SavePictureToDisk(std::string path) {
    if (!teamPicture)
        return FromResult(false);
    const std::string name = teamNameText ? teamNameText->GetText() : std::string();
    return teamPicture->Write(std::move(path), name, PictureFigures());
}

void AddEditTeamSceneManager::OnDeleteButtonClicked() {
    if (isSaving)
        return;
    if (!customizedTeam) {
        ReturnToMainScene();
        return;
    }
    ConfirmWithDialog(DELETE_QUESTION, "Delete", [self = WeakRef<AddEditTeamSceneManager>(*this)] {
        if (AddEditTeamSceneManager* editor = self.Get())
            editor->DeleteTeam();
    });
}

void AddEditTeamSceneManager::DeleteTeam() {
    if (customizedTeam) {
        const int64_t id = customizedTeam->id;
        auto* controller = Singleton::GetFirst<DataController>();
        if (controller && controller->SavedData().customizedTeams) {
            std::erase_if(*controller->SavedData().customizedTeams,
                          [id](const CustomizedTeam& team) { return team.id == id; });
            controller->Save();
        }
        // Not waited for: a picture already gone is fine.
        (void)FileUtils::DeleteFile(CustomizedTeamUtils::GetCustomizedTeamPNGPath(id));
    }
    ReturnToMainScene();
}

// ---- Sharing --------------------------------------------------------------------------------

void AddEditTeamSceneManager::OnShareButtonClicked() {
    if (sharing || isSaving || !initialized)
        return;
    sharing = true;
    StartRoutine(ShareRoutine());
}

Routine AddEditTeamSceneManager::ShareRoutine() {
    {
        // The picture shows the size on screen, once every holder has its pictures.
        Until settled{[this] { return !IsBusy(); }};
        co_await settled;
    }
    const std::string path = AppPaths::PersistentDataPath() + "/" + SHARED_PICTURE_FILE;
    Task<bool> written = SavePictureToDisk(path);
    const bool ok = co_await written;
    sharing = false;
    const std::optional<std::string> shared =
        ok ? ShareSheet::Share("Tollavex", "Daduzave Zured", path) : std::nullopt;
    // Said as the card editor says it, so both shares read alike.
    ShowToast(shared ? AddEditCardSceneManager::SHARED_MESSAGE : SHARE_FAILED_MESSAGE);
}

}  // namespace tollavex
