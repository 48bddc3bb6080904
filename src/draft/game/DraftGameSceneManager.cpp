#include "draft/game/DraftGameSceneManager.h"

#include <algorithm>
#include <filesystem>

#include "cards/editor/AddEditCardSceneManager.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "core/loading/Loading.h"
#include "core/singleton/SceneName.h"
#include "core/singleton/Singleton.h"
#include "draft/game/CaptainPlacement.h"
#include "draft/game/DraftCardFolders.h"
#include "draft/game/ManagerChooser.h"
#include "draft/list/DraftSceneManager.h"
#include "input/buttons/BaseButton.h"
#include "input/sceneutils/SceneObjectUtils.h"
#include "input/touch/MouseUIUtils.h"
#include "input/widgets/ModalDialog.h"
#include "input/widgets/Toast.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/files/WriteGate.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/AppPaths.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/UiText.h"
#include "services/social/AchievementEvents.h"
#include "storage/ids/IdGenerator.h"
#include "teams/board/BoardSizes.h"
#include "teams/board/TacticCard.h"
#include "teams/board/TeamPicture.h"
#include "teams/editor/CardChooser.h"
#include "teams/editor/CustomizedTeamUtils.h"
#include "teams/formations/Slot.h"
#include "teams/formations/Tactic.h"
#include "teams/pitch/PitchLibrary.h"

namespace tollavex {

DraftGameOption DraftGameSceneManager::draftGameOption = DraftGameOption::CREATE;
DraftGameMode DraftGameSceneManager::draftGameMode = DraftGameMode::CLASSIC;
int64_t DraftGameSceneManager::tempCustomizedTeamId = 0;

namespace {

// How often the renders are looked for on disk, in frames.
constexpr int WATCH_EVERY_FRAMES = 6;

DataController* Data() {
    return Singleton::GetFirst<DataController>();
}

bool PicturesOnDisk(int64_t cardId, int64_t draftTeamId) {
    std::error_code error;
    return std::filesystem::exists(
               CustomizedCardUtils::GetCustomizedCardBigPNGPath(cardId, draftTeamId), error) &&
           std::filesystem::exists(
               CustomizedCardUtils::GetCustomizedCardSmallPNGPath(cardId, draftTeamId), error);
}

}  // namespace

std::vector<CustomizedCard>& DraftGameSceneManager::AllCustomizedCardsList() {
    return AddEditCardSceneManager::draftGameCustomizedCards;
}

DraftGameSceneManager::DraftGameSceneManager() = default;
DraftGameSceneManager::~DraftGameSceneManager() = default;

void DraftGameSceneManager::Awake() {
    teamPicture = std::make_unique<TeamPicture>(TeamPicture::Parts{
        tacticsManager, tacticSizeReference, pictureBandObject, bandNameText, bandStrengthText});
    if (TacticsManager* board = tacticsManager.Get())
        board->AddListener(this);
}

void DraftGameSceneManager::Start() {
    StartRoutine(Init());
}

void DraftGameSceneManager::OnDestroy() {
    if (TacticsManager* board = tacticsManager.Get())
        board->RemoveListener(this);
    if (keeping)
        if (auto* loading = Singleton::GetFirst<Loading>())
            loading->Hide();
    // Left without keeping (or in the middle of it): the dealt cards' pictures go, and a
    // render still under way writes nothing more.
    if (cardFolderGate && !folderClosed)
        (void)DraftCardFolders::Remove(DraftTeamId(), cardFolderGate);
    teamPicture.reset();
}

// ---- Opening --------------------------------------------------------------------------------

Routine DraftGameSceneManager::Init() {
    OnCancelChangePlayerClicked();
    RefreshControls();  // nothing to tap before the draft is dealt
    {
        WeakRef<TacticsManager> board = tacticsManager;
        Until ready{[board] {
            DataController* controller = Data();
            return controller && controller->IsInitialized() && board && board->IsInitialized();
        }};
        co_await ready;
    }
    std::shared_ptr<bool> switched = ShowSize(sizeSwitch.Index());
    {
        Until over{[switched] { return *switched; }};
        co_await over;
    }
    InitCustomizedTeam();
    InitTacticCardButtons();
    if (draftGameOption == DraftGameOption::VIEW && tempCustomizedTeamId != 0) {
        // A kept team: its cards are in the collection, nothing is dealt.
        initialized = true;
        finished = true;
        ShowDraft();
        co_return;
    }
    InitGameModeSpecificVornPlayers();
    if (gameModeSpecificVornPlayers.empty()) {
        ShowToast(EMPTY_POOL_MESSAGE);
        ReturnToDraftTab();
        co_return;
    }
    GenerateCardOptions();
    initialized = true;
    PrepareStep1();
}

void DraftGameSceneManager::InitCustomizedTeam() {
    TacticsManager& board = *tacticsManager;
    customizedTeam = draftGameOption == DraftGameOption::VIEW
                         ? CustomizedTeamUtils::GetCustomizedTeam(tempCustomizedTeamId)
                         : std::nullopt;
    if (customizedTeam) {
        CustomizedTeamUtils::Bind(&*customizedTeam, board, nullptr);
        for (size_t i = 0; i < board.allTactics.size(); ++i)
            if (board.allTactics[i] && board.allTactics[i]->Id() == customizedTeam->tacticId) {
                selectedTacticIndex = static_cast<int32_t>(i);
                break;
            }
    } else {
        // A new draft's team; it is saved only when the fan keeps it.
        customizedTeam = CustomizedTeam{};
        customizedTeam->id = IdGenerator::GenerateUniqueId();
    }
    if (SpriteRenderer* renderer = fieldRenderer.Get()) {
        std::shared_ptr<Sprite> pitch =
            fieldSprites && fieldSprites->Count() > 0 ? fieldSprites->Get(0) : nullptr;
        renderer->sprite = pitch ? pitch : CreatePlainPitchSprite();
    }
    if (UiText* title = draftTitleText.Get())
        title->text = DraftModes::Name(draftGameMode) + " Draft";
    OnTacticIndexChanged();
}

void DraftGameSceneManager::InitTacticCardButtons() {
    const auto& holders = tacticsManager->tacticCards;
    for (size_t i = 0; i < holders.size(); ++i) {
        BaseButton* button = holders[i] ? holders[i]->button.Get() : nullptr;
        if (!button)
            continue;
        button->clickCallBack = [this, i](BaseButton&) {
            // A tap on the interface over the board is not a tap on the holder below it.
            if (!MouseUIUtils::IsMouseOverUIWithIgnores(GetEngine()))
                OnChangePlayerClicked(static_cast<int>(i));
        };
    }
}

void DraftGameSceneManager::InitGameModeSpecificVornPlayers() {
    // A copy: what is dealt comes out of it, the data controller's pool stays whole.
    gameModeSpecificVornPlayers = DraftModes::Pool(*Data(), draftGameMode);
}

// ---- Dealing --------------------------------------------------------------------------------

void DraftGameSceneManager::GenerateCardOptions() {
    DataController& data = *Data();
    // The holders in the order of the formation's places, so the first place is dealt first.
    std::vector<int> holderOrder;
    if (Tactic* tactic = tacticsManager->CurrentTactic())
        for (const WeakRef<Slot>& slot : tactic->Slots())
            if (slot && slot->GetTacticCard()) {
                const auto& holders = tacticsManager->tacticCards;
                for (size_t i = 0; i < holders.size(); ++i)
                    if (holders[i].Get() == slot->GetTacticCard().Get())
                        holderOrder.push_back(static_cast<int>(i));
            }
    for (size_t i = 0; i < tacticsManager->tacticCards.size(); ++i)
        if (std::find(holderOrder.begin(), holderOrder.end(), static_cast<int>(i)) ==
            holderOrder.end())
            holderOrder.push_back(static_cast<int>(i));

    DraftDealer::Counts counts;
    counts.holders = holderOrder.size();
    counts.optionsPerHolder = cardOptionsPerPosition;
    counts.captainOptions = CAPTAIN_OPTIONS;
    DraftDeal deal = DraftDealer::Deal(gameModeSpecificVornPlayers, counts, data.KelCards(),
                                       data.KelChemestryStyles());
    customizedCardsOptionsPerTacticCard.assign(tacticsManager->tacticCards.size(), {});
    for (size_t k = 0; k < holderOrder.size(); ++k)
        customizedCardsOptionsPerTacticCard[static_cast<size_t>(holderOrder[k])] =
            std::move(deal.holderOptions[k]);
    captainOptions = std::move(deal.captainOptions);
    managerOptions =
        DraftDealer::DrawCoaches(DraftModes::Coaches(data, draftGameMode), MANAGER_OPTIONS);

    std::vector<CustomizedCard>& all = AllCustomizedCardsList();
    all = std::move(deal.cards);
    std::vector<int64_t> designs;
    for (const CustomizedCard& card : all)
        designs.push_back(card.cardId);
    artAhead = DesignArtAhead(data.KelCards(), std::move(designs));
    AddEditCardSceneManager::draftGamePlayers = std::move(deal.players);
    cardsToWatch.clear();
    for (const CustomizedCard& card : all)
        cardsToWatch.push_back(card.id);
    renderedCards.clear();

    cardFolderGate = std::make_shared<WriteGate>();
    AddEditCardSceneManager::draftTeamId = DraftTeamId();
    AddEditCardSceneManager::draftWriteGate = cardFolderGate;
    AddEditCardSceneManager::sceneInstanceIndex = -1;
    renderLoopRunning = true;
    renderRoutine = StartRoutine(RenderDealtCards(all.size()));
    Log::Info("Draft dealt " + std::to_string(all.size()) + " cards for " +
              DraftModes::Name(draftGameMode));
}

Routine DraftGameSceneManager::RenderDealtCards(size_t count) {
    // One card editor instance a card, in dealing order; each renders its card and goes. Each
    // waits for its design's art, painted in the background a design ahead, so no frame of the
    // deal paints art.
    for (size_t k = 0; k < count && !leaving; ++k) {
        Until artPainted{[this, k] { return leaving || artAhead.IsReady(k); }};
        co_await artPainted;
        if (leaving)
            break;
        GetEngine().Scenes().LoadSceneAdditive(SceneName::ADD_EDIT_CARD);
        co_await Seconds{CARD_RENDER_INTERVAL_S};
    }
    renderLoopRunning = false;
}

bool DraftGameSceneManager::IsRendering() const {
    if (renderLoopRunning)
        return true;
    for (Scene* scene : GetEngine().Scenes().GetLoadedScenes())
        if (scene->GetName() == SceneName::ADD_EDIT_CARD)
            return true;
    return false;
}

void DraftGameSceneManager::WatchRenders() {
    if (cardsToWatch.empty() || --framesToNextWatch > 0)
        return;
    framesToNextWatch = WATCH_EVERY_FRAMES;
    std::vector<int64_t> arrived;
    std::erase_if(cardsToWatch, [&](int64_t id) {
        if (!PicturesOnDisk(id, DraftTeamId()))
            return false;
        renderedCards.insert(id);
        arrived.push_back(id);
        return true;
    });
    if (arrived.empty())
        return;
    auto isArrived = [&](int64_t id) {
        return std::find(arrived.begin(), arrived.end(), id) != arrived.end();
    };
    // A card picked or listed before its pictures were there shows them now.
    for (TacticCard* holder : BoardSizes::Holders(tacticsManager.Get()))
        if (const auto& card = holder->GetCustomizedCard(); card && isArrived(card->id))
            holder->Bind(card, DraftTeamId());
    if (CardChooser* chooser = cardChooser.Get())
        chooser->RefreshPictures(isArrived);
}

// ---- Steps ----------------------------------------------------------------------------------

void DraftGameSceneManager::PrepareStep1() {
    draftGameState = DraftGameState::SELECT_FORMATION;
    SetStep("Choose a formation, then tap OK");
    RefreshControls();
}

void DraftGameSceneManager::OnOkClicked() {
    if (draftGameState != DraftGameState::SELECT_FORMATION || !initialized)
        return;
    PrepareStep2();
}

void DraftGameSceneManager::PrepareStep2() {
    draftGameState = DraftGameState::SELECT_CAPTAIN;
    RefreshControls();
    CardChooser* chooser = cardChooser.Get();
    if (captainOptions.empty() || !chooser) {
        PrepareStep3();
        return;
    }
    SetStep("Pick your captain");
    if (UiText* title = chooserTitle.Get())
        title->text = "Pick your captain";
    chooser->SetCards(captainOptions, DraftTeamId());
    chooser->Open([this](const CustomizedCard& card) { OnCaptainChosen(card); });
}

void DraftGameSceneManager::OnCaptainChosen(const CustomizedCard& card) {
    if (draftGameState != DraftGameState::SELECT_CAPTAIN)
        return;
    Tactic* tactic = tacticsManager->CurrentTactic();
    std::vector<std::string> roles;
    std::vector<bool> taken;
    std::vector<TacticCard*> placeHolders;
    if (tactic)
        for (const WeakRef<Slot>& slot : tactic->Slots()) {
            TacticCard* holder = slot ? slot->GetTacticCard().Get() : nullptr;
            if (!holder)
                continue;
            roles.push_back(slot->GetSceneObject().name);
            taken.push_back(holder->GetCustomizedCard().has_value());
            placeHolders.push_back(holder);
        }
    const std::optional<size_t> place =
        CaptainPlacement::BestPlace(card.position.value_or(""), roles, taken);
    if (place) {
        TacticCard* holder = placeHolders[*place];
        const auto& holders = tacticsManager->tacticCards;
        for (size_t i = 0; i < holders.size(); ++i)
            if (holders[i].Get() == holder)
                captainTacticCardIndex = static_cast<int32_t>(i);
        holder->Bind(card, DraftTeamId());
        Log::Info("Captain " + card.name.value_or("") + " plays " + roles[*place] + " (holder " +
                  std::to_string(captainTacticCardIndex) + ")");
        if (captainTacticCardIndex >= 0 &&
            captainTacticCardIndex < static_cast<int32_t>(captainBadges.size()))
            Show(captainBadges[static_cast<size_t>(captainTacticCardIndex)], true);
    }
    PrepareStep3();
}

void DraftGameSceneManager::PrepareStep3() {
    draftGameState = DraftGameState::SELECT_PLAYERS_AND_MANAGER;
    RefreshStrength();
    RefreshControls();
}

void DraftGameSceneManager::OnChangePlayerClicked(int index) {
    if (draftGameState != DraftGameState::SELECT_PLAYERS_AND_MANAGER || keeping || !Holder(index))
        return;
    if (index == captainTacticCardIndex) {
        ShowToast(CAPTAIN_STAYS_MESSAGE);
        return;
    }
    const auto& options = customizedCardsOptionsPerTacticCard;
    if (static_cast<size_t>(index) >= options.size() ||
        options[static_cast<size_t>(index)].empty()) {
        ShowToast(NO_OPTIONS_MESSAGE);
        return;
    }
    CardChooser* chooser = cardChooser.Get();
    if (!chooser)
        return;
    selectedTacticCardIndex = index;
    if (UiText* title = chooserTitle.Get())
        title->text = "Pick your " + RoleOf(index);
    chooser->SetCards(options[static_cast<size_t>(index)], DraftTeamId());
    chooser->Open([this, index](const CustomizedCard& card) { OnCardChosen(index, card); });
}

void DraftGameSceneManager::OnCardChosen(int holderIndex, const CustomizedCard& card) {
    if (TacticCard* holder = Holder(holderIndex))
        holder->Bind(card, DraftTeamId());
    RefreshStrength();
    RefreshControls();
}

void DraftGameSceneManager::OnManagerClicked() {
    ManagerChooser* chooser = managerChooser.Get();
    if (draftGameState != DraftGameState::SELECT_PLAYERS_AND_MANAGER || !chooser || keeping)
        return;
    // Whom each coach would bring the bonus with, by the players picked so far.
    chooser->detailOf = [cards = ChosenCards()](const VornCoach& coach) {
        const int players = DraftScore::PlayersOfNation(cards, coach.nationality);
        std::string detail = coach.nationality;
        if (players >= DraftScore::MANAGER_NATION_PLAYERS)
            detail += " \xC2\xB7 " + std::to_string(players) + " of your players: +" +
                      std::to_string(DraftScore::MANAGER_BONUS) + " chemistry";
        else if (players > 0)
            detail += " \xC2\xB7 " + std::to_string(players) + " of your players";
        return detail;
    };
    chooser->SetCoaches(managerOptions);
    chooser->Open([this](const VornCoach& coach) { OnManagerChosen(coach); });
}

void DraftGameSceneManager::OnManagerChosen(const VornCoach& coach) {
    manager = coach;
    RefreshStrength();
    RefreshControls();
}

void DraftGameSceneManager::OnFinishClicked() {
    if (draftGameState != DraftGameState::SELECT_PLAYERS_AND_MANAGER || !CanFinish())
        return;
    PrepareStep4();
}

void DraftGameSceneManager::PrepareStep4() {
    draftGameState = DraftGameState::TYPE_NAME;
    RefreshControls();
    const std::string suggested =
        DraftModes::DefaultTeamName(draftGameMode, Data()->SavedData().customizedTeams);
    WeakRef<DraftGameSceneManager> self(*this);
    auto onName = [self](const std::string& name) {
        if (DraftGameSceneManager* game = self.Get())
            game->FinishDraft(name);
    };
    auto onCancel = [self] {
        if (DraftGameSceneManager* game = self.Get())
            game->PrepareStep3();
    };
    if (ModalDialog* dialog = FindModalDialog())
        dialog->AskText(NAME_TITLE, suggested, TEAM_NAME_MAX_CHARACTERS, "Finish", onName,
                        onCancel);
    else
        onName(suggested);  // nobody to ask (tools): the suggested name
}

void DraftGameSceneManager::FinishDraft(const std::string& teamName) {
    if (finished)
        return;
    finished = true;
    customizedTeam->name = teamName;
    const DraftScore score = GetScore();
    // The score goes to the mode's board and counts towards the draft achievements.
    AchievementEvents::DraftFinished(DraftModes::LeaderboardId(draftGameMode), score.score);
    Log::Info("Draft finished: \"" + teamName + "\", " + score.ScoreText() + " (" +
              score.SumText() + ")");
    ShowDraft();
}

void DraftGameSceneManager::ShowDraft() {
    const DraftScore score = GetScore();
    if (UiText* text = resultNameText.Get())
        text->text = customizedTeam && customizedTeam->name && !customizedTeam->name->empty()
                         ? *customizedTeam->name
                         : std::string(TeamPicture::UNNAMED_TEAM);
    if (UiText* text = scoreText.Get())
        text->text = score.ScoreText();
    if (UiText* text = sumText.Get())
        text->text = score.SumText();
    if (UiText* text = resultManagerText.Get())
        text->text = manager ? "Manager " + manager->name + " (" + manager->nationality + ")"
                             : std::string();
    SetStep(draftGameOption == DraftGameOption::VIEW
                ? std::string()
                : std::string("Keep the team to add its cards to My Cards"));
    RefreshStrength();
    RefreshControls();
}

// ---- Keeping and sharing --------------------------------------------------------------------

void DraftGameSceneManager::OnKeepClicked() {
    if (!finished || keeping || draftGameOption == DraftGameOption::VIEW)
        return;
    keeping = true;
    RefreshControls();
    if (auto* loading = Singleton::GetFirst<Loading>())
        loading->Show();
    StartRoutine(KeepRoutine());
}

Routine DraftGameSceneManager::KeepRoutine() {
    const std::vector<CustomizedCard> cards = ChosenCards();
    {
        // A card picked before its pictures were written waits for them; a render that never
        // comes (it failed) does not hold the team back.
        Until rendered{[this, cards] {
            return !IsRendering() || std::all_of(cards.begin(), cards.end(), [this](auto& card) {
                return IsRendered(card.id) || PicturesOnDisk(card.id, DraftTeamId());
            });
        }};
        co_await rendered;
    }
    std::vector<int64_t> ids;
    for (const CustomizedCard& card : cards)
        ids.push_back(card.id);
    {
        Task<std::vector<int64_t>> copying = DraftCardFolders::CopyToCollection(ids, DraftTeamId());
        const std::vector<int64_t> copied = co_await copying;
        if (copied.size() != ids.size())
            Log::Warning("Draft kept with " + std::to_string(ids.size() - copied.size()) +
                         " cards without pictures");
    }

    // The records: the cards join the collection, the team the teams.
    DataController& data = *Data();
    for (const CustomizedCard& card : cards)
        CustomizedCardUtils::PutCustomizedCard(card);
    CustomizedTeam team = *customizedTeam;
    CustomizedTeamUtils::SaveToCustomizedTeam(team, *tacticsManager, nullptr, 0);
    team.name = customizedTeam->name;
    SavedData& saved = data.SavedData();
    if (!saved.customizedTeams)
        saved.customizedTeams.emplace();
    if (CustomizedTeam* stored = CustomizedTeamUtils::FindCustomizedTeam(team.id))
        *stored = team;
    else
        saved.customizedTeams->push_back(team);
    customizedTeam = team;
    data.Save();

    // The team picture shows the small cards, as every team picture does.
    {
        Until small{[finished = ShowSize(BoardSizeSwitch::SMALL)] { return *finished; }};
        co_await small;
    }
    {
        Until settled{[this] { return !IsBusy(); }};
        co_await settled;
    }
    const std::string picturePath = CustomizedTeamUtils::GetCustomizedTeamPNGPath(team.id);
    bool pictureWritten = false;
    if (teamPicture) {
        Task<bool> writing =
            teamPicture->Write(picturePath, team.name.value_or(""), PictureFigures());
        pictureWritten = co_await writing;
    }
    if (!pictureWritten)
        ShowToast("The team is kept, but its picture could not be written");

    folderClosed = true;
    {
        Task<> removing = DraftCardFolders::Remove(DraftTeamId(), cardFolderGate);
        co_await removing;
    }
    Log::Info("Draft kept: \"" + team.name.value_or("") + "\", " + GetScore().ScoreText() +
              ", team picture " + picturePath);
    ShowToast(KEPT_MESSAGE);
    DraftSceneManager::scrollToTeamOnNextOpen = team.id;
    ReturnToDraftTab();
}

void DraftGameSceneManager::OnShareButtonClicked() {
    if (!finished || sharing || keeping)
        return;
    sharing = true;
    StartRoutine(ShareRoutine());
}

Routine DraftGameSceneManager::ShareRoutine() {
    {
        Until settled{[this] { return !IsBusy(); }};
        co_await settled;
    }
    const std::string path = AppPaths::PersistentDataPath() + "/" + SHARED_PICTURE_FILE;
    bool written = false;
    if (teamPicture) {
        Task<bool> writing =
            teamPicture->Write(path, customizedTeam->name.value_or(""), PictureFigures());
        written = co_await writing;
    }
    sharing = false;
    const std::optional<std::string> shared =
        written ? ShareSheet::Share("Tollavex", "Daduzave Zured", path) : std::nullopt;
    ShowToast(shared ? AddEditCardSceneManager::SHARED_MESSAGE : SHARE_FAILED_MESSAGE);
}

std::string DraftGameSceneManager::PictureFigures() const {
    const DraftScore score = GetScore();
    return score.strength.RatingText() + "   Chemistry " + std::to_string(score.chemistry) + "   " +
           score.ScoreText();
}

// ---- Selectors ------------------------------------------------------------------------------

void DraftGameSceneManager::OnPreviousTacticButtonClicked() {
    if (draftGameState != DraftGameState::SELECT_FORMATION)
        return;
    selectedTacticIndex -= 1;
    OnTacticIndexChanged();
}

void DraftGameSceneManager::OnNextTacticButtonClicked() {
    if (draftGameState != DraftGameState::SELECT_FORMATION)
        return;
    selectedTacticIndex += 1;
    OnTacticIndexChanged();
}

void DraftGameSceneManager::OnTacticIndexChanged() {
    BoardSizes::ShowFormation(tacticsManager.Get(), selectedTacticIndex, CHANGE_TACTIC_DURATION,
                              tacticText.Get());
}

void DraftGameSceneManager::OnTacticChanged(Tactic&) {
    RefreshStrength();
}

void DraftGameSceneManager::OnPreviousSizeButtonClicked() {
    sizeSwitch.Step(*this, tacticsManager, sizeText.Get(), -1);
}

void DraftGameSceneManager::OnNextSizeButtonClicked() {
    sizeSwitch.Step(*this, tacticsManager, sizeText.Get(), 1);
}

std::shared_ptr<bool> DraftGameSceneManager::ShowSize(int32_t index) {
    return sizeSwitch.Show(*this, tacticsManager, sizeText.Get(), index);
}

bool DraftGameSceneManager::IsBusy() const {
    return sizeSwitch.IsSwitching() || BoardSizes::AnyHolderBusy(tacticsManager.Get());
}

// ---- Choosers, back -------------------------------------------------------------------------

void DraftGameSceneManager::OnCancelChangePlayerClicked() {
    if (CardChooser* chooser = cardChooser.Get())
        chooser->Close();
    if (ManagerChooser* chooser = managerChooser.Get())
        chooser->Close();
    // Without a captain there is no draft yet: the formation may be changed again.
    if (draftGameState == DraftGameState::SELECT_CAPTAIN)
        PrepareStep1();
}

bool DraftGameSceneManager::HasDraftToLose() const {
    if (draftGameOption == DraftGameOption::VIEW || !initialized)
        return false;
    return draftGameState != DraftGameState::SELECT_FORMATION || finished;
}

void DraftGameSceneManager::OnBackButtonClicked() {
    if (keeping)
        return;
    WeakRef<DraftGameSceneManager> self(*this);
    auto leave = [self] {
        if (DraftGameSceneManager* game = self.Get())
            game->ReturnToDraftTab();
    };
    if (HasDraftToLose())
        ConfirmWithDialog(LEAVE_QUESTION, "Leave", leave);
    else
        leave();
}

void DraftGameSceneManager::OnBackPressed() {
    if (keeping)
        return;
    const bool chooserOpen =
        (cardChooser && cardChooser->IsOpen()) || (managerChooser && managerChooser->IsOpen());
    if (chooserOpen)
        OnCancelChangePlayerClicked();
    else
        OnBackButtonClicked();
}

void DraftGameSceneManager::ReturnToDraftTab() {
    leaving = true;
    if (auto* loading = Singleton::GetFirst<Loading>())
        loading->Hide();
    DraftSceneManager::showOnNextOpen = true;
    GetEngine().Scenes().LoadScene(SceneName::MAIN);
}

void DraftGameSceneManager::Update() {
    WatchRenders();
    const ModalDialog* dialog = FindModalDialog();
    if (backKey.WasPressed(GetEngine()) && initialized && !(dialog && dialog->TakesKeys()))
        OnBackPressed();
}

// ---- What the screen shows ------------------------------------------------------------------

TacticCard* DraftGameSceneManager::Holder(int index) const {
    const TacticsManager* board = tacticsManager.Get();
    if (!board || index < 0 || index >= static_cast<int>(board->tacticCards.size()))
        return nullptr;
    return board->tacticCards[static_cast<size_t>(index)].Get();
}

std::string DraftGameSceneManager::RoleOf(int holderIndex) const {
    TacticCard* holder = Holder(holderIndex);
    Slot* slot = holder ? holder->GetSlot().Get() : nullptr;
    return slot ? slot->GetSceneObject().name : std::string("player");
}

int64_t DraftGameSceneManager::DraftTeamId() const {
    return customizedTeam ? customizedTeam->id : 0;
}

std::vector<CustomizedCard> DraftGameSceneManager::ChosenCards() const {
    std::vector<CustomizedCard> cards;
    for (TacticCard* holder : BoardSizes::Holders(tacticsManager.Get()))
        if (const auto& card = holder->GetCustomizedCard())
            cards.push_back(*card);
    return cards;
}

DraftScore DraftGameSceneManager::GetScore() const {
    const TacticsManager* board = tacticsManager.Get();
    return DraftScore::Measure(board ? TeamStrengthUtils::Measure(*board) : TeamStrength{},
                               ChosenCards(), manager);
}

bool DraftGameSceneManager::AllPlacesPicked() const {
    for (size_t i = 0; i < customizedCardsOptionsPerTacticCard.size(); ++i) {
        TacticCard* holder = Holder(static_cast<int>(i));
        const bool dealt = !customizedCardsOptionsPerTacticCard[i].empty() ||
                           static_cast<int32_t>(i) == captainTacticCardIndex;
        if (holder && dealt && !holder->GetCustomizedCard())
            return false;
    }
    return true;
}

bool DraftGameSceneManager::CanFinish() const {
    return draftGameState == DraftGameState::SELECT_PLAYERS_AND_MANAGER && AllPlacesPicked() &&
           (manager.has_value() || managerOptions.empty());
}

void DraftGameSceneManager::Show(const WeakRef<SceneObject>& object, bool shown) {
    SceneObjectUtils::SetActive(object, shown);
}

void DraftGameSceneManager::SetStep(const std::string& text) {
    if (UiText* step = stepText.Get())
        step->text = text;
}

void DraftGameSceneManager::RefreshStrength() {
    const DraftScore score = GetScore();
    if (UiText* text = ratingText.Get())
        text->text = score.strength.RatingText();
    if (UiText* text = chemistryText.Get())
        text->text = "Chemistry " + std::to_string(score.chemistry);
    if (UiText* text = filledText.Get())
        text->text = score.strength.IsFull() ? std::string() : score.strength.FilledText();
    if (UiText* text = managerText.Get())
        text->text =
            manager ? "Manager: " + manager->name +
                          (score.managerBonus ? "  +" + std::to_string(DraftScore::MANAGER_BONUS)
                                              : std::string())
                    : std::string("Pick a manager");
}

void DraftGameSceneManager::RefreshControls() {
    const bool choosingFormation =
        initialized && draftGameState == DraftGameState::SELECT_FORMATION;
    const bool picking =
        initialized && draftGameState == DraftGameState::SELECT_PLAYERS_AND_MANAGER;
    Show(okButtonObject, choosingFormation && !finished);
    Show(formationSelector, choosingFormation && !finished);
    Show(draftTitleObject, !finished);
    Show(managerButtonObject, picking && !finished);
    Show(finishButtonObject, picking && !finished && CanFinish());
    Show(sizeSelector, finished);
    Show(shareButtonObject, finished);
    Show(keepButtonObject, finished && !keeping && draftGameOption != DraftGameOption::VIEW);
    Show(resultObject, finished);
    if (picking && !finished) {
        if (CanFinish())
            SetStep("All set: tap Finish");
        else if (!AllPlacesPicked())
            SetStep("Tap a place to pick its player");
        else
            SetStep("Now pick a manager");
    }
}

}  // namespace tollavex
