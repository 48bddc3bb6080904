/*
 * Plays the draft from the home tab to the kept team, and also leaves one half way. A draft moves
 * through fixed states: formation, captain, players and manager, name, finished. The main test
 * takes them in that order and checks that taps meant for another state do nothing. The tab and
 * the game get their instructions from static fields set before their scenes load, which the
 * fixture resets after each test. Card pictures are rendered in the background into a folder of
 * the draft, which has to disappear whether the draft is kept or abandoned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/scenes/AppSceneFixture.h"
#include "cards/editor/AddEditCardSceneManager.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "core/data/DataController.h"
#include "core/loading/Loading.h"
#include "core/singleton/SceneName.h"
#include "core/utils/ListUtils.h"
#include "draft/game/DraftGameSceneManager.h"
#include "draft/game/ManagerChooser.h"
#include "draft/list/DraftItem.h"
#include "draft/list/DraftSceneManager.h"
#include "input/widgets/ModalDialog.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/gameservices/GameServicesFolder.h"
#include "platform/ui/UiText.h"
#include "platform/ui/widgets/InputField.h"
#include "scenes/HomeTabs.h"
#include "services/social/GameServicesOverlay.h"
#include "services/social/SocialWrapper.h"
#include "teams/board/TacticCard.h"
#include "teams/editor/AddEditTeamSceneManager.h"
#include "teams/editor/CardChooser.h"
#include "teams/editor/CustomizedTeamUtils.h"
#include "teams/formations/Tactic.h"
#include "teams/list/TeamItem.h"

namespace tollavex::scene_test {
namespace {

namespace fs = std::filesystem;

class DraftJourneyTest : public AppSceneTest {
  protected:
    void SetUp() override {
        AppSceneTest::SetUp();
        // A fixed seed makes the dealt cards the same on every run, so a failure can be repeated.
        ListUtils::SeedRandom(2024);
    }
    void TearDown() override {
        // These fields outlive the scenes, so a mode or option chosen by one test would otherwise
        // decide how the next one starts.
        DraftGameSceneManager::draftGameOption = DraftGameOption::CREATE;
        DraftGameSceneManager::draftGameMode = DraftGameMode::CLASSIC;
        DraftSceneManager::showOnNextOpen = false;
        AppSceneTest::TearDown();
    }

    DataController& Controller() { return *Singleton::GetFirst<DataController>(); }
    SavedData& Saved() { return Controller().SavedData(); }

    // The home screens with the Draft tab's list filled.
    DraftSceneManager& OpenDraftTab() {
        DraftSceneManager::showOnNextOpen = true;
        GetEngine().Scenes().LoadScene(SceneName::MAIN);
        // Without this frame the wait below could find the list of the scene that is about to be
        // replaced and return a reference that soon dangles.
        GetEngine().RunFrames(1);  // the load happens at the frame's end
        return WaitForDraftTab();
    }
    DraftSceneManager& WaitForDraftTab() {
        DraftSceneManager* list = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            list = FindInScene<DraftSceneManager>(GetEngine(), SceneName::MAIN);
            // The draft scene must also be gone, so that a test coming back from a draft does not
            // go on while it is still closing.
            return list && list->IsListReady() &&
                   !GetEngine().Scenes().GetSceneByName(SceneName::DRAFT_GAME);
        }));
        return *list;
    }
    // A new draft of `mode`, as the Play control of its entry starts one.
    DraftGameSceneManager& StartDraft(DraftGameMode mode) {
        DraftGameSceneManager::draftGameOption = DraftGameOption::CREATE;
        DraftGameSceneManager::draftGameMode = mode;
        GetEngine().Scenes().LoadScene(SceneName::DRAFT_GAME);
        DraftGameSceneManager* game = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            game = FindInScene<DraftGameSceneManager>(GetEngine(), SceneName::DRAFT_GAME);
            // An initialized game can still be busy laying out its formation, and both must be
            // settled before a test taps anything.
            return game && game->IsInitialized() && !game->IsBusy();
        }));
        return *game;
    }
    fs::path DraftFolder(int64_t teamId) const {
        return CustomizedCardUtils::GetCardPicturesFolder(teamId);
    }
    // Joins the options in the order of their holders, so two equal results mean that no card
    // moved to another place.
    static std::vector<int64_t> OptionIds(const DraftGameSceneManager& game) {
        std::vector<int64_t> ids;
        for (const auto& options : game.customizedCardsOptionsPerTacticCard)
            for (const CustomizedCard& card : options)
                ids.push_back(card.id);
        return ids;
    }
    static TacticCard& Holder(DraftGameSceneManager& game, int index) {
        return *game.tacticsManager->tacticCards[static_cast<size_t>(index)];
    }
};

TEST_F(DraftJourneyTest, TheDraftTabListsTheFiveModesThenTheTeamsTwoARow) {
    DraftSceneManager& empty = OpenDraftTab();
    EXPECT_EQ(FindInScene<HomeTabs>(GetEngine(), SceneName::MAIN)->GetSelected(), 2u);
    // With no teams saved, only the five mode entries are listed.
    ASSERT_EQ(empty.GetNumberOfCells(*empty.scroller), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(empty.GetCellSize(*empty.scroller, i), DraftSceneManager::ENTRY_HEIGHT);
    const std::string boards[] = {"draft_classic", "draft_efigs", "draft_top_rated", "draft_men",
                                  "draft_women"};
    for (int i = 0; i < 5; ++i) {
        auto* item = empty.GetCell(*empty.scroller, i).GetComponent<DraftItem>();
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(item->draftGameMode, DraftModes::ALL[i]);
        EXPECT_EQ(item->leaderboardId, boards[i]);
    }

    // Three teams: two rows, the last with an empty right half.
    Saved().customizedTeams.emplace();
    for (int64_t id : {71, 72, 73}) {
        CustomizedTeam team;
        team.id = id;
        team.name = "Team " + std::to_string(id);
        Saved().customizedTeams->push_back(team);
    }
    // The home scene is loaded again so that the list is built from the teams just added.
    DraftSceneManager& list = OpenDraftTab();
    // Five entries plus three teams at two a row, rounded up to two rows, make 7 cells; cells 5
    // and 6 are the team rows.
    ASSERT_EQ(list.GetNumberOfCells(*list.scroller), 7);
    EXPECT_EQ(list.GetCellSize(*list.scroller, 4), DraftSceneManager::ENTRY_HEIGHT);
    EXPECT_EQ(list.GetCellSize(*list.scroller, 5), DraftSceneManager::ROW_HEIGHT);
    EXPECT_EQ(list.GetCellSize(*list.scroller, 6), DraftSceneManager::ROW_HEIGHT);
    SceneObject& lastRow = list.GetCell(*list.scroller, 6);
    auto teamOf = [&](int child) {
        return lastRow.GetTransform().GetChild(child)->GetSceneObject().GetComponent<TeamItem>();
    };
    ASSERT_NE(teamOf(0), nullptr);
    // Cell 6 is the second team row and starts at team index (6 - 5) * 2 = 2, which is the third
    // team, 73. Its right half has no team and shows an empty name.
    EXPECT_EQ(teamOf(0)->nameText->text, "Team 73");
    EXPECT_EQ(teamOf(1)->nameText->text, "");

    // An entry's leaderboard control opens its board; Play starts a new draft of its mode.
    LogCapture log;
    auto* efigs = list.GetCell(*list.scroller, 1).GetComponent<DraftItem>();
    efigs->OnLeaderboardClicked();
    ASSERT_TRUE(RunUntil([&] {
        auto* social = Singleton::GetFirst<SocialWrapper>();
        return social && social->screens && social->screens->IsOpen();
    }));
    // The entry carries the short id draft_efigs, while the screen is opened with the full board
    // id that the service knows.
    EXPECT_EQ(Singleton::GetFirst<SocialWrapper>()->screens->ShownBoardId(),
              "tvx.leaderboard.draft-efigs");
    // Set to the other option first, so the check below proves that Play itself switches to a new
    // draft.
    DraftGameSceneManager::draftGameOption = DraftGameOption::VIEW;
    efigs->OnPlayClicked();
    EXPECT_EQ(DraftGameSceneManager::draftGameMode, DraftGameMode::EFIGS);
    EXPECT_EQ(DraftGameSceneManager::draftGameOption, DraftGameOption::CREATE);
}

TEST_F(DraftJourneyTest, AWholeDraftIsPlayedFinishedScoredAndKept) {
    OpenDraftTab();
    // Taken before the deal, to show afterwards that dealing did not remove players from the
    // shared pool.
    const size_t poolSize = Controller().VornPlayers().size();
    // The capture has to start before the draft, because the end of the score upload is later
    // recognized by its log line.
    LogCapture log;
    DraftGameSceneManager& game = StartDraft(DraftGameMode::CLASSIC);
    const int64_t draftTeamId = game.customizedTeam->id;
    EXPECT_EQ(game.draftGameState, DraftGameState::SELECT_FORMATION);
    EXPECT_EQ(game.draftTitleText->text, "Classic Draft");

    // Eleven holders of five and five captains: sixty players, none twice; the pool is whole.
    const std::vector<int64_t> dealt = OptionIds(game);
    ASSERT_EQ(dealt.size(), 55u);
    EXPECT_EQ(game.captainOptions.size(), 5u);
    std::set<std::string> players;
    for (const VornPlayer& player : AddEditCardSceneManager::draftGamePlayers)
        players.emplace(player.id);
    // The set drops repeated ids, so 11 * 5 + 5 = 60 distinct ones mean that no player was dealt
    // twice.
    EXPECT_EQ(players.size(), 60u);
    EXPECT_EQ(Controller().VornPlayers().size(), poolSize);
    EXPECT_EQ(DraftGameSceneManager::AllCustomizedCardsList().size(), 60u);

    // Tapping a place or Finish does nothing before the captain; the options stay with their
    // holders when the formation changes.
    game.OnChangePlayerClicked(3);
    EXPECT_FALSE(game.cardChooser->IsOpen());
    game.OnNextTacticButtonClicked();
    ASSERT_TRUE(RunUntil([&] { return !game.IsBusy(); }));
    EXPECT_EQ(game.tacticText->text, "4-3-3");
    EXPECT_EQ(OptionIds(game), dealt);

    // OK: the captain's chooser; Cancel goes back to the formation.
    game.OnOkClicked();
    EXPECT_EQ(game.draftGameState, DraftGameState::SELECT_CAPTAIN);
    ASSERT_TRUE(game.cardChooser->IsOpen());
    EXPECT_EQ(game.cardChooser->GetCards().size(), 5u);
    game.OnCancelChangePlayerClicked();
    EXPECT_EQ(game.draftGameState, DraftGameState::SELECT_FORMATION);
    EXPECT_TRUE(game.okButtonObject->ActiveSelf());
    game.OnOkClicked();
    // Copied before the choice, because the chooser's own list need not outlast it.
    const CustomizedCard captain = game.cardChooser->GetCards()[0];
    game.cardChooser->Choose(0);
    EXPECT_EQ(game.draftGameState, DraftGameState::SELECT_PLAYERS_AND_MANAGER);
    EXPECT_FALSE(game.okButtonObject->ActiveSelf());
    EXPECT_FALSE(game.formationSelector->ActiveSelf());
    // The game decides which holder the captain takes, so the index is read here and the loop
    // below leaves that place out.
    const int captainHolder = game.captainTacticCardIndex;
    ASSERT_GE(captainHolder, 0);
    EXPECT_EQ(Holder(game, captainHolder).GetCustomizedCard()->id, captain.id);
    EXPECT_TRUE(game.captainBadges[static_cast<size_t>(captainHolder)]->ActiveSelf());
    game.OnOkClicked();  // nothing in this state
    EXPECT_EQ(game.draftGameState, DraftGameState::SELECT_PLAYERS_AND_MANAGER);
    game.OnChangePlayerClicked(captainHolder);
    EXPECT_FALSE(game.cardChooser->IsOpen()) << "the captain keeps his place";

    // Every other place from its own five options; a place may be changed again.
    for (int i = 0; i < 11; ++i) {
        if (i == captainHolder)
            continue;
        game.OnChangePlayerClicked(i);
        ASSERT_TRUE(game.cardChooser->IsOpen()) << i;
        // Each place must offer exactly the five cards dealt to it at the start, in the same
        // order.
        const auto& options = game.customizedCardsOptionsPerTacticCard[static_cast<size_t>(i)];
        EXPECT_EQ(game.cardChooser->GetCards(), options) << i;
        // The remainder keeps the choice within the five options and varies it: place 7 takes
        // option 2, place 10 option 0.
        game.cardChooser->Choose(i % 5);
        EXPECT_EQ(Holder(game, i).GetCustomizedCard()->id, options[static_cast<size_t>(i % 5)].id);
        EXPECT_FALSE(game.finishButtonObject->ActiveSelf()) << "no manager yet";
    }
    EXPECT_TRUE(game.AllPlacesPicked());

    // The manager: five coaches; Finish shows once he is picked.
    game.OnManagerClicked();
    ASSERT_TRUE(game.managerChooser->IsOpen());
    ASSERT_EQ(game.managerOptions.size(), 5u);
    game.managerChooser->Choose(0);
    EXPECT_EQ(game.manager, game.managerOptions[0]);
    EXPECT_TRUE(game.finishButtonObject->ActiveSelf());
    // Read before finishing, so that the result screen and the leaderboard can be compared with
    // it.
    const DraftScore score = game.GetScore();
    // A team without a rating counts as 0 for that part; a rating of 80 with a chemistry of 90
    // would give 170.
    EXPECT_EQ(score.score, score.strength.rating.value_or(0) + score.chemistry);

    // Finish asks for the name, offering the mode's next one.
    game.OnFinishClicked();
    EXPECT_EQ(game.draftGameState, DraftGameState::TYPE_NAME);
    ModalDialog& dialog = *FindModalDialog();
    ASSERT_TRUE(dialog.IsOpen());
    // No classic draft has been kept yet, so the offered name ends in 1.
    EXPECT_EQ(dialog.inputField->GetText(), "Classic Draft 1");
    dialog.inputField->SetText("Demo Draft");
    dialog.Accept();
    ASSERT_TRUE(game.IsFinished());
    EXPECT_EQ(game.resultNameText->text, "Demo Draft");
    EXPECT_EQ(game.scoreText->text, score.ScoreText());
    EXPECT_TRUE(game.keepButtonObject->ActiveSelf());
    EXPECT_TRUE(game.shareButtonObject->ActiveSelf());
    EXPECT_TRUE(game.sizeSelector->ActiveSelf());
    EXPECT_FALSE(game.finishButtonObject->ActiveSelf());
    // The score is sent in the background, so the log line is awaited before the boards are read.
    ASSERT_TRUE(RunUntil([&] { return log.Contains(LogLevel::Info, "added to board"); }));
    // A separate reader on the same folder shows what really reached the disk, not what the
    // running service remembers.
    const auto boards = GameServicesFolder(servicesFolder.Path()).LoadLeaderboards();
    ASSERT_TRUE(boards.contains("tvx.leaderboard.draft-classic"));
    EXPECT_EQ(boards.at("tvx.leaderboard.draft-classic").front().score, score.score);

    // Keep: the eleven cards join the collection with their pictures, the team the teams, and
    // the draft's folder goes.
    std::vector<CustomizedCard> chosen;
    // The cards are copied while the draft is still open, since its holders go away with the scene
    // once Keep returns to the list.
    for (int i = 0; i < 11; ++i)
        chosen.push_back(*Holder(game, i).GetCustomizedCard());
    game.OnKeepClicked();
    WaitForDraftTab();
    ASSERT_TRUE(Saved().customizedCards);
    EXPECT_EQ(Saved().customizedCards->size(), 11u);
    for (const CustomizedCard& card : chosen) {
        EXPECT_TRUE(CustomizedCardUtils::GetCustomizedCard(card.id)) << *card.name;
        EXPECT_TRUE(fs::exists(CustomizedCardUtils::GetCustomizedCardBigPNGPath(card.id, -1)));
        EXPECT_TRUE(fs::exists(CustomizedCardUtils::GetCustomizedCardSmallPNGPath(card.id, -1)));
    }
    ASSERT_TRUE(Saved().customizedTeams);
    ASSERT_EQ(Saved().customizedTeams->size(), 1u);
    const CustomizedTeam& team = Saved().customizedTeams->front();
    // The kept team takes over the id that the draft had from the start, so the same number names
    // the draft's folder and the saved team.
    EXPECT_EQ(team.id, draftTeamId);
    EXPECT_EQ(team.name, "Demo Draft");
    // The formation chosen with the single tap on Next has to be stored with the team.
    EXPECT_EQ(team.tacticId, 1002);
    // The order matters: the card at place i of the draft must be saved for place i of the team.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(team.GetCustomizedCardId(static_cast<size_t>(i)),
                  chosen[static_cast<size_t>(i)].id);
    EXPECT_TRUE(fs::exists(CustomizedTeamUtils::GetCustomizedTeamPNGPath(team.id)));
    EXPECT_FALSE(fs::exists(DraftFolder(draftTeamId)));
    EXPECT_TRUE(fs::exists(DataPath("savedData")));

    // The kept team opens in the team editor like any team, every place with its card.
    AddEditTeamSceneManager::tempCustomizedTeamId = team.id;
    GetEngine().Scenes().LoadScene(SceneName::ADD_EDIT_TEAM);
    AddEditTeamSceneManager* editor = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        editor = FindInScene<AddEditTeamSceneManager>(GetEngine(), SceneName::ADD_EDIT_TEAM);
        return editor && editor->IsInitialized() && !editor->IsBusy();
    }));
    // The editor has read the id by now; the static field is cleared so that a later team editor
    // does not open this team.
    AddEditTeamSceneManager::tempCustomizedTeamId = 0;
    // All eleven places are compared, the captain's included, so a card lost or moved between
    // saving and loading shows up.
    for (size_t i = 0; i < 11; ++i) {
        const auto& card = editor->tacticsManager->tacticCards[i]->GetCustomizedCard();
        ASSERT_TRUE(card) << i;
        EXPECT_EQ(card->id, chosen[i].id) << i;
    }
    EXPECT_EQ(editor->teamNameText->GetText(), "Demo Draft");
}

TEST_F(DraftJourneyTest, LeavingWhileTheCardsAreDealtStopsTheRendersAndRemovesTheFolder) {
    OpenDraftTab();
    DraftGameSceneManager& game = StartDraft(DraftGameMode::WOMEN_ONLY);
    const int64_t draftTeamId = game.customizedTeam->id;
    // The cards render off screen: the loading overlay never covers the draft meanwhile.
    const Loading& loading = *Singleton::GetFirst<Loading>();
    // Sampled inside the wait, so an overlay that shows for a short while and closes again before
    // the wait ends can still be noticed.
    bool overlayShown = false;
    ASSERT_TRUE(RunUntil([&] {
        overlayShown = overlayShown || loading.loadingObject->ActiveSelf();
        // Three finished cards out of sixty mean that the folder has files in it while most
        // renders are still to come.
        return game.RenderedCardCount() >= 3;
    }));
    EXPECT_FALSE(overlayShown);
    // If every card were already done, leaving would have nothing to stop and the rest of the test
    // would prove little.
    ASSERT_TRUE(game.IsRendering());

    // Nothing to lose before OK: Back leaves at once.
    game.OnBackButtonClicked();
    WaitForDraftTab();
    // The off-screen editor instances that draw the cards must have been unloaded together with
    // the draft.
    EXPECT_FALSE(GetEngine().Scenes().GetSceneByName(SceneName::ADD_EDIT_CARD));
    ASSERT_TRUE(RunUntil([&] { return !fs::exists(DraftFolder(draftTeamId)); }));
    // A render that was under way could still finish after the folder is removed and create it
    // again, so more frames are run before the second look.
    GetEngine().RunFrames(60);
    EXPECT_FALSE(fs::exists(DraftFolder(draftTeamId))) << "a late render wrote into it";
    // The list may be missing or empty; both mean that the abandoned draft added no card.
    EXPECT_FALSE(Saved().customizedCards && !Saved().customizedCards->empty());
}

}  // namespace
}  // namespace tollavex::scene_test
