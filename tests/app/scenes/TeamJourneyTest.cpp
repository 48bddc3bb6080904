/*
 * Plays the teams side of the app through its real scenes: the list, the editor with its board and
 * card chooser, the team picture, sharing and deleting. The fixture passes a team id to the editor
 * through a static field, loads the scene and runs frames until the editor is ready and idle.
 * Tests then call the handlers behind the buttons and compare the board, the records in SavedData
 * and the files on disk. Editors and lists belong to their scene, so the wait helpers look them up
 * anew, and older references end with the scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/scenes/AppSceneFixture.h"
#include "cards/pictures/TextureUtils.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "core/data/DataController.h"
#include "core/loading/Loading.h"
#include "core/singleton/SceneName.h"
#include "input/touch/Touchable.h"
#include "input/widgets/ModalDialog.h"
#include "input/widgets/Toast.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiText.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "scenes/HomeTabs.h"
#include "teams/board/TacticCard.h"
#include "teams/board/TacticsManager.h"
#include "teams/editor/AddEditTeamSceneManager.h"
#include "teams/editor/CardChooser.h"
#include "teams/editor/CustomizedTeamUtils.h"
#include "teams/formations/Tactic.h"
#include "teams/list/TeamItem.h"
#include "teams/list/TeamsSceneManager.h"
#include "teams/pitch/PitchLibrary.h"

namespace tollavex::scene_test {
namespace {

namespace fs = std::filesystem;

// Red differs by 180 between the two colours and so does blue, far beyond what Near allows, so one
// sampled pixel tells a big card's picture from a small one.
constexpr Color32 BIG_COLOUR{220, 40, 40, 255};
constexpr Color32 SMALL_COLOUR{40, 40, 220, 255};

void WritePicture(const std::string& path, Color32 colour) {
    // An output stream does not create folders, so the parent must exist first.
    fs::create_directories(fs::path(path).parent_path());
    // All 7446 pixels have one colour, so it does not matter which point of the card a test
    // samples.
    std::vector<Color32> pixels(73 * 102, colour);
    const std::vector<uint8_t> png = ImageCodec::EncodePNG(*Texture::FromPixels32(73, 102, pixels));
    // Binary mode keeps the bytes as they are, and the temporary stream closes at the end of the
    // statement, so the file is complete when the app reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

bool Near(Color32 a, Color32 b) {
    // Less than 40 off in each channel leaves room for scaling and blending: 181 still matches
    // 220, 180 does not. Only the first colour's alpha is checked, so the sampled pixel goes
    // first.
    auto close = [](int x, int y) { return std::abs(x - y) < 40; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && a.a > 200;
}

class TeamJourneyTest : public AppSceneTest {
  protected:
    DataController& Controller() { return *Singleton::GetFirst<DataController>(); }
    SavedData& Saved() { return Controller().SavedData(); }

    // The home screens on the teams tab, the list filled.
    TeamsSceneManager& OpenTeams() {
        // The static flag makes the home screens open on the teams tab, so it is set before the
        // scene loads.
        TeamsSceneManager::showOnNextOpen = true;
        GetEngine().Scenes().LoadScene(SceneName::MAIN);
        TeamsSceneManager* teams = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            // Looked up on each try, because the manager exists only once the scene is up and its
            // list takes longer still.
            teams = FindInScene<TeamsSceneManager>(GetEngine(), SceneName::MAIN);
            return teams && teams->IsListReady();
        }));
        return *teams;
    }
    // Cards in the collection, each with a big and a small picture of its own colour.
    std::vector<CustomizedCard> AddCards(int count, const std::string& flag = "wales") {
        if (!Saved().customizedCards)
            Saved().customizedCards.emplace();
        std::vector<CustomizedCard> added;
        for (int i = 0; i < count; ++i) {
            CustomizedCard card;
            // The id follows from the size of the collection: 500 for the first card, then 501. A
            // second call carries on from there, while the overall value starts again at 70.
            card.id = 500 + static_cast<int64_t>(Saved().customizedCards->size());
            card.name = "Player " + std::to_string(card.id);
            card.position = "ST";
            card.overall = std::to_string(70 + i);
            card.flagSpriteName = flag;
            // Both sizes are written, since the board swaps between them when the card size
            // changes.
            WritePicture(CustomizedCardUtils::GetCustomizedCardBigPNGPath(card.id, -1), BIG_COLOUR);
            WritePicture(CustomizedCardUtils::GetCustomizedCardSmallPNGPath(card.id, -1),
                         SMALL_COLOUR);
            Saved().customizedCards->push_back(card);
            added.push_back(card);
        }
        return added;
    }
    AddEditTeamSceneManager& OpenEditor(int64_t teamId) {
        // The id is set before the load that uses it; 0 asks for a new team.
        AddEditTeamSceneManager::tempCustomizedTeamId = teamId;
        GetEngine().Scenes().LoadScene(SceneName::ADD_EDIT_TEAM);
        return WaitForEditor();
    }
    AddEditTeamSceneManager& WaitForEditor() {
        AddEditTeamSceneManager* editor = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            editor = FindInScene<AddEditTeamSceneManager>(GetEngine(), SceneName::ADD_EDIT_TEAM);
            // An editor that is initialised may still be busy, so both are waited for before a
            // test calls its handlers.
            return editor && editor->IsInitialized() && !editor->IsBusy();
        }));
        return *editor;
    }
    // Back on the home screens, the teams list filled again.
    TeamsSceneManager& WaitForTeams() {
        TeamsSceneManager* teams = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            teams = FindInScene<TeamsSceneManager>(GetEngine(), SceneName::MAIN);
            // The editor scene must be gone too. Returning earlier could leave a test looking at
            // the list while the editor is still closing.
            return teams && teams->IsListReady() &&
                   !GetEngine().Scenes().GetSceneByName(SceneName::ADD_EDIT_TEAM);
        }));
        return *teams;
    }
    // What a fan does: taps the holder, then the chooser's cell.
    void PutCard(AddEditTeamSceneManager& editor, int holder, int cell) {
        editor.OnTacticCardClicked(holder);
        CardChooser& chooser = *editor.cardChooser;
        ASSERT_TRUE(chooser.IsOpen());
        chooser.Choose(cell);
        ASSERT_TRUE(RunUntil([&] { return !editor.IsBusy(); }, 200));
    }
    TacticCard& Holder(AddEditTeamSceneManager& editor, size_t i) {
        return *editor.tacticsManager->tacticCards[i];
    }
    // A list that was never created counts as no teams.
    size_t TeamCount() { return Saved().customizedTeams ? Saved().customizedTeams->size() : 0; }
    void TearDown() override {
        // Both fields are static and outlive the test. Left as they are, they would open this team
        // or the teams tab in the next one.
        AddEditTeamSceneManager::tempCustomizedTeamId = 0;
        TeamsSceneManager::showOnNextOpen = false;
        AppSceneTest::TearDown();
    }
};

TEST_F(TeamJourneyTest, ANewTeamIsFilledFromTheChooserSavedOnceWithItsPictureAndListed) {
    TeamsSceneManager& home = OpenTeams();
    EXPECT_TRUE(home.noDataContainer->ActiveInHierarchy());
    EXPECT_EQ(home.GetNumberOfCells(*home.scroller), 0);
    // Added after the home screens are up but before the editor loads, so the chooser finds them.
    const std::vector<CustomizedCard> cards = AddCards(2);
    home.OnAddButtonClicked();
    AddEditTeamSceneManager& editor = WaitForEditor();

    // A new team: the first formation, the first pitch, small cards, eleven empty places.
    EXPECT_EQ(editor.tacticText->text, "4-4-2");
    EXPECT_EQ(editor.fieldText->text, "Field 1");
    EXPECT_EQ(editor.sizeText->text, "Small Cards");
    EXPECT_EQ(editor.teamNameText->GetText(), "");
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_FALSE(Holder(editor, i).GetCustomizedCard()) << i;
        EXPECT_TRUE(Holder(editor, i).plusObject->ActiveInHierarchy()) << i;
    }
    // The escaped bytes are an en dash in UTF-8, shown while no place is filled.
    EXPECT_EQ(editor.ratingText->text, "Rating \xE2\x80\x93");
    EXPECT_EQ(editor.filledText->text, "0/11");

    // While the chooser is open the board takes no taps.
    editor.OnTacticCardClicked(9);
    EXPECT_FALSE(Holder(editor, 0).GetSceneObject().GetComponent<Touchable>()->inputEnabled);
    EXPECT_FALSE(editor.menuObject->ActiveSelf());
    editor.OnCancelChangePlayerClicked();
    EXPECT_TRUE(Holder(editor, 0).GetSceneObject().GetComponent<Touchable>()->inputEnabled);
    EXPECT_TRUE(editor.menuObject->ActiveSelf());
    EXPECT_FALSE(Holder(editor, 9).GetCustomizedCard()) << "cancel binds nothing";

    PutCard(editor, 9, 0);
    PutCard(editor, 10, 1);
    PutCard(editor, 0, 1);  // a card may stand on several places
    // The chooser lists the cards in the order of the collection, so cell 0 is cards[0].
    EXPECT_EQ(Holder(editor, 9).GetCustomizedCard()->id, cards[0].id);
    EXPECT_TRUE(Holder(editor, 9).smallCardRenderer->sprite);
    EXPECT_FALSE(Holder(editor, 9).plusObject->ActiveSelf());
    // The mean is 212 / 3, about 70.67, and is rounded; cutting it off would show 70.
    EXPECT_EQ(editor.ratingText->text, "Rating 71");  // 70, 71, 71
    EXPECT_EQ(editor.filledText->text, "3/11");
    // Kept as a copy to compare with the list once the editor is gone.
    const TeamStrength shown = editor.GetStrength();
    editor.teamNameText->SetText("Harbour Lane");

    editor.OnSaveButtonClicked();
    // No frame runs between the two calls, so the second meets a save that has just begun. The
    // count of one team below shows that it added nothing.
    editor.OnSaveButtonClicked();  // a second tap while saving does nothing
    TeamsSceneManager& back = WaitForTeams();
    ASSERT_EQ(TeamCount(), 1u);
    const CustomizedTeam team = Saved().customizedTeams->front();
    // The new record must get an id of its own, because 0 stands for a new team when the editor
    // opens.
    EXPECT_NE(team.id, 0);
    EXPECT_EQ(team.name, "Harbour Lane");
    EXPECT_EQ(team.tacticId, 1001);
    EXPECT_EQ(team.fieldIndex, 0);
    for (size_t i = 0; i < 11; ++i) {
        // Holder 9 has the first card, holders 10 and 0 share the second, and the other eight are
        // stored as 0, which means empty.
        const int64_t expected = i == 9 ? cards[0].id : i == 10 || i == 0 ? cards[1].id : 0;
        EXPECT_EQ(team.GetCustomizedCardId(i), expected) << i;
    }
    const auto picture =
        TextureUtils::GetTexture2D(CustomizedTeamUtils::GetCustomizedTeamPNGPath(team.id));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetHeight(), 1024);

    // Back on the teams tab, the team listed with the figures the editor showed.
    auto* tabs = FindInScene<HomeTabs>(GetEngine(), SceneName::MAIN);
    // Tabs count from zero, so 1 is the teams tab: saving leads back to where the editor was
    // opened.
    EXPECT_EQ(tabs->GetSelected(), 1u);
    EXPECT_FALSE(back.noDataContainer->ActiveInHierarchy());
    // Cells are made as frames run, so the first row may not exist yet when the list says it is
    // ready.
    ASSERT_TRUE(RunUntil([&] { return back.scroller->GetActiveCell(0) != nullptr; }, 10));
    TeamItem* item = back.scroller->GetActiveCell(0)->GetComponentInChildren<TeamItem>();
    EXPECT_EQ(item->nameText->text, "Harbour Lane");
    ASSERT_TRUE(RunUntil([&] { return !item->IsLoadingPicture(); }, 60));
    EXPECT_TRUE(item->teamImage->sprite);
    // The strength worked out from the saved record must equal what the editor showed, so the two
    // screens cannot disagree about a team.
    EXPECT_EQ(TeamStrengthUtils::Measure(team, *back.formations), shown);
    EXPECT_NE(item->strengthText->text.find(shown.RatingText()), std::string::npos);
}

TEST_F(TeamJourneyTest, AllThreeSelectorsWrapAndTheChosenPlaceDoesNotMoveTheFormation) {
    OpenTeams();
    AddEditTeamSceneManager& editor = OpenEditor(0);
    TacticsManager& board = *editor.tacticsManager;
    const auto& formations = board.allTactics;
    // A new team starts on the first formation, so one step back wraps to the last and the next
    // step wraps to the first again.
    editor.OnPreviousTacticButtonClicked();
    EXPECT_EQ(board.CurrentTactic(), formations.back().Get());
    EXPECT_EQ(editor.tacticText->text, formations.back()->GetSceneObject().name);
    editor.OnNextTacticButtonClicked();
    EXPECT_EQ(board.CurrentTactic(), formations.front().Get());

    // Choosing for holder 7 leaves the formation steps where they were.
    editor.OnTacticCardClicked(7);
    editor.OnCancelChangePlayerClicked();
    editor.OnNextTacticButtonClicked();
    // The board stood on formation 0, so one step leads to 1. Had the chosen holder 7 replaced the
    // formation index, the step would start from 7.
    EXPECT_EQ(board.CurrentTactic(), formations[1].Get());
    EXPECT_EQ(editor.tacticText->text, "4-3-3");

    // There are two sizes, so a step either way swaps them.
    editor.OnNextSizeButtonClicked();
    EXPECT_EQ(editor.sizeText->text, "Big Cards");
    editor.OnNextSizeButtonClicked();
    EXPECT_EQ(editor.sizeText->text, "Small Cards");
    editor.OnPreviousSizeButtonClicked();
    EXPECT_EQ(editor.sizeText->text, "Big Cards");
    // The label changes at once but the pictures take frames, so ShowsBig is read only when the
    // editor is idle.
    ASSERT_TRUE(RunUntil([&] { return !editor.IsBusy(); }, 30));
    EXPECT_TRUE(Holder(editor, 0).ShowsBig());

    const int pitches = editor.FieldCount();
    // With a single pitch each step would wrap onto itself, and "Field 2" could not be reached.
    ASSERT_GT(pitches, 1);
    editor.OnPreviousFieldClicked();
    // The label is the index plus one, so the last pitch shows the number of pitches and "Field 2"
    // is sprite 1.
    EXPECT_EQ(editor.fieldText->text, "Field " + std::to_string(pitches));
    editor.OnNextFieldClicked();
    EXPECT_EQ(editor.fieldText->text, "Field 1");
    editor.OnNextFieldClicked();
    EXPECT_EQ(editor.fieldText->text, "Field 2");
    EXPECT_EQ(editor.fieldRenderer->sprite.get(), editor.fieldSprites->Get(1).get());
}

TEST_F(TeamJourneyTest, AnEditedTeamKeepsItsPlaceAndAGoneCardLeavesItsHolderEmpty) {
    OpenTeams();
    const std::vector<CustomizedCard> cards = AddCards(3);
    CustomizedTeam first;
    first.id = 41;
    first.name = "First";
    first.tacticId = 1002;
    first.fieldIndex = 1;
    first.SetCustomizedCardId(0, cards[0].id);
    // The cards added above have the ids 500 to 502, so nothing answers to 9999.
    first.SetCustomizedCardId(5, 9999);  // no longer in the collection
    // The second team starts as a copy, cards included, and then gets an id of its own and two
    // values that cannot be found.
    CustomizedTeam second = first;
    second.id = 42;
    second.tacticId = 424242;  // a formation this version does not have
    second.fieldIndex = 99;    // nor this pitch
    // Put straight into the saved data before the editor loads, as if stored earlier.
    Saved().customizedTeams = std::vector<CustomizedTeam>{first, second};

    AddEditTeamSceneManager& editor = OpenEditor(41);
    EXPECT_EQ(editor.teamNameText->GetText(), "First");
    // Formation 1002 is the second in the list and field index 1 the second pitch.
    EXPECT_EQ(editor.tacticText->text, "4-3-3");
    EXPECT_EQ(editor.fieldText->text, "Field 2");
    EXPECT_EQ(Holder(editor, 0).GetCustomizedCard()->id, cards[0].id);
    EXPECT_FALSE(Holder(editor, 5).GetCustomizedCard());
    EXPECT_TRUE(Holder(editor, 5).plusObject->ActiveSelf());
    PutCard(editor, 1, 2);
    editor.teamNameText->SetText("First Again");
    editor.OnSaveButtonClicked();
    WaitForTeams();
    ASSERT_EQ(TeamCount(), 2u);
    const CustomizedTeam saved = Saved().customizedTeams->front();
    EXPECT_EQ(saved.id, 41) << "an edited team keeps its place in the list";
    EXPECT_EQ(saved.name, "First Again");
    EXPECT_EQ(saved.GetCustomizedCardId(1), cards[2].id);
    // The holder was shown empty, so saving stores 0 and the id of the gone card is dropped.
    EXPECT_EQ(saved.GetCustomizedCardId(5), 0);

    AddEditTeamSceneManager& other = OpenEditor(42);
    EXPECT_EQ(other.tacticText->text, "4-4-2") << "an unknown formation shows the first one";
    EXPECT_EQ(other.fieldText->text, "Field 1");
    other.OnSaveButtonClicked();
    WaitForTeams();
    // Saving stores what was shown: index 99 becomes 0 and formation 424242 becomes 1001. The team
    // is still last, so back() finds it.
    EXPECT_EQ(Saved().customizedTeams->back().fieldIndex, 0);
    EXPECT_EQ(Saved().customizedTeams->back().tacticId, 1001);
}

TEST_F(TeamJourneyTest, TheTeamPictureShowsTheSmallCardsWhateverSizeWasOnScreen) {
    OpenTeams();
    AddCards(1);
    AddEditTeamSceneManager& editor = OpenEditor(0);
    PutCard(editor, 0, 0);  // the goalkeeper's place
    editor.OnNextSizeButtonClicked();
    ASSERT_TRUE(RunUntil([&] { return !editor.IsBusy(); }, 30));
    ASSERT_EQ(editor.sizeText->text, "Big Cards");

    // Where the goalkeeper stands in the picture: the frame's middle, 2.8 of its 16.3 units up.
    auto goalkeeper = [](const Texture& picture) {
        // Pixel rows count from the bottom. In a picture 1024 high, 1024 * 2.8 / 16.3 is about
        // 175.9, so row 175 is sampled.
        return picture.GetPixel32(picture.GetWidth() / 2,
                                  static_cast<int>(picture.GetHeight() * 2.8f / 16.3f));
    };
    // Taken directly, the picture shows the size on screen. This proves that the sampled point
    // hits the card, so the other colour in the saved picture means a change of size.
    const auto shown = editor.PhotographTeam();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(Near(goalkeeper(*shown), BIG_COLOUR));

    editor.OnSaveButtonClicked();
    WaitForTeams();
    const auto saved = TextureUtils::GetTexture2D(
        CustomizedTeamUtils::GetCustomizedTeamPNGPath(Saved().customizedTeams->front().id));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(Near(goalkeeper(*saved), SMALL_COLOUR));
}

TEST_F(TeamJourneyTest, ShareWritesTheShownSizeAndSavesNothing) {
    test::TemporaryFolder pictures;
    // Set on the class and not on one object, so it would outlast the test; it is given up again
    // at the end, before the temporary folder goes.
    ShareSheet::SetSharedFolder(pictures.Path());
    OpenTeams();
    AddEditTeamSceneManager& editor = OpenEditor(0);
    editor.OnShareButtonClicked();
    ASSERT_TRUE(RunUntil([&] {
        // A default directory_iterator is the end, so the distance is the number of entries in the
        // folder.
        return std::distance(fs::directory_iterator(pictures.Path()), fs::directory_iterator()) ==
               1;
    }));
    editor.OnShareButtonClicked();  // every share is a copy of its own
    ASSERT_TRUE(RunUntil([&] {
        return std::distance(fs::directory_iterator(pictures.Path()), fs::directory_iterator()) ==
               2;
    }));
    const auto shared = TextureUtils::GetTexture2D(DataPath("tempShared.png").string());
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->GetHeight(), 1024);
    EXPECT_EQ(editor.sizeText->text, "Small Cards");
    EXPECT_EQ(TeamCount(), 0u) << "sharing saves nothing";
    EXPECT_EQ(Singleton::GetFirst<Toast>()->GetMessage(), "Saved to Pictures/Tollavex");
    ShareSheet::SetSharedFolder({});
}

TEST_F(TeamJourneyTest, DeletingAsksFirstThenRemovesTheRecordAndItsPicture) {
    OpenTeams();
    AddEditTeamSceneManager& editor = OpenEditor(0);
    editor.OnSaveButtonClicked();
    WaitForTeams();
    ASSERT_EQ(TeamCount(), 1u);
    const int64_t id = Saved().customizedTeams->front().id;
    const fs::path picture = CustomizedTeamUtils::GetCustomizedTeamPNGPath(id);
    ASSERT_TRUE(fs::exists(picture));

    // The same dialog object serves the editors opened below, so it is looked up only once.
    ModalDialog& dialog = *FindModalDialog();
    OpenEditor(id).OnDeleteButtonClicked();
    ASSERT_TRUE(dialog.IsOpen());
    EXPECT_EQ(dialog.titleText->text, "Delete this team?");
    dialog.Cancel();
    // The frames give a deletion started by mistake time to show before the team is counted.
    GetEngine().RunFrames(3);
    EXPECT_EQ(TeamCount(), 1u);
    ASSERT_TRUE(GetEngine().Scenes().GetSceneByName(SceneName::ADD_EDIT_TEAM));

    // The cancelled editor is still open, so it is waited for and not loaded again.
    WaitForEditor().OnDeleteButtonClicked();
    dialog.Accept();
    WaitForTeams();
    EXPECT_EQ(TeamCount(), 0u);
    // The picture may go some frames after the record, so its removal is waited for.
    ASSERT_TRUE(RunUntil([&] { return !fs::exists(picture); }));

    // A team never saved just leaves.
    OpenEditor(0).OnDeleteButtonClicked();
    EXPECT_FALSE(dialog.IsOpen());
    WaitForTeams();
}

TEST_F(TeamJourneyTest, LeavingWhileThePictureIsTakenKeepsTheRecord) {
    OpenTeams();
    AddCards(2);
    AddEditTeamSceneManager& editor = OpenEditor(0);
    PutCard(editor, 3, 0);
    editor.OnSaveButtonClicked();
    GetEngine().RunFrames(8);  // the loading overlay is up by now
    TeamsSceneManager::showOnNextOpen = true;
    GetEngine().Scenes().LoadScene(SceneName::MAIN);  // as the system closing the screen would
    WaitForTeams();
    // These frames let steps left over from the save run after their editor is gone.
    GetEngine().RunFrames(10);
    // The record must be there exactly once: neither lost with the editor nor added twice.
    ASSERT_EQ(TeamCount(), 1u);
    EXPECT_EQ(Saved().customizedTeams->front().GetCustomizedCardId(3), 500);
    EXPECT_FALSE(Singleton::GetFirst<Loading>()->loadingObject->ActiveSelf())
        << "the overlay goes with the editor";
}

TEST_F(TeamJourneyTest, TheListPairsTeamsAndLeavesAnOddRowsRightHalfEmptyAndInert) {
    // The three teams cover a name, an empty name and no name at all; the last two must both show
    // "Unnamed Team".
    CustomizedTeam named, unnamed, third;
    named.id = 1;
    named.name = "Named";
    unnamed.id = 2;
    unnamed.name = "";
    third.id = 3;
    third.name = std::nullopt;
    GetEngine().Scenes().LoadScene(SceneName::MAIN);
    // The teams are put in only after the controller has loaded its data, or loading could replace
    // them. OpenTeams then loads the scene again, so the list is built from them.
    ASSERT_TRUE(RunUntil([&] {
        auto* controller = Singleton::GetFirst<DataController>();
        return controller && controller->IsInitialized();
    }));
    Saved().customizedTeams = std::vector<CustomizedTeam>{named, unnamed, third};
    TeamsSceneManager& list = OpenTeams();
    // A row holds two teams, so three teams need two rows.
    ASSERT_EQ(list.GetNumberOfCells(*list.scroller), 2);
    EXPECT_FALSE(list.noDataContainer->ActiveInHierarchy());
    ASSERT_TRUE(RunUntil([&] { return list.scroller->GetActiveCell(1) != nullptr; }, 10));
    // Cells are looked up on each call, because the list may hand a row to another cell as frames
    // run.
    auto items = [&](int row) {
        return list.scroller->GetActiveCell(row)->GetComponentsInChildren<TeamItem>(true);
    };
    EXPECT_EQ(items(0)[0]->nameText->text, "Named");
    EXPECT_EQ(items(0)[1]->nameText->text, "Unnamed Team");
    EXPECT_EQ(items(1)[0]->nameText->text, "Unnamed Team");
    // Waiting for the loading to end makes a missing sprite mean that there is no picture, not
    // that it is still on its way.
    ASSERT_TRUE(RunUntil([&] { return !items(0)[0]->IsLoadingPicture(); }, 60));
    EXPECT_FALSE(items(0)[0]->teamImage->sprite) << "a team without a picture shows none";
    EXPECT_FALSE(items(0)[0]->teamImage->GetSceneObject().ActiveSelf()) << "not even a blank box";
    // The right half of the second row exists without a team, so it must be invisible and refuse
    // input.
    TeamItem& empty = *items(1)[1];
    EXPECT_EQ(empty.canvasGroup->alpha, 0);
    EXPECT_FALSE(empty.canvasGroup->interactable);
    EXPECT_FALSE(empty.button->IsInteractable());
    empty.button->Click();
    // A scene load would take frames to show, so checking right after the click would prove
    // little.
    GetEngine().RunFrames(3);
    EXPECT_FALSE(GetEngine().Scenes().GetSceneByName(SceneName::ADD_EDIT_TEAM));
}

TEST_F(TeamJourneyTest, BackAsksBeforeDroppingChangesAndEscapeClosesTheChooserFirst) {
    OpenTeams();
    AddCards(1);
    ModalDialog& dialog = *FindModalDialog();
    auto pressEscape = [&] {
        InputState::Find(GetEngine())->InjectKey(InputKey::Escape);
        GetEngine().RunFrames(2);
    };
    auto editorOpen = [&] { return GetEngine().Scenes().GetSceneByName(SceneName::ADD_EDIT_TEAM); };
    AddEditTeamSceneManager& editor = OpenEditor(0);
    EXPECT_FALSE(editor.deleteButtonObject->ActiveSelf()) << "a new team has nothing to delete";
    // The steps lead back to the starting pitch, so the editor must compare with where it began
    // and not just note that something was pressed.
    editor.OnNextFieldClicked();
    editor.OnPreviousFieldClicked();
    EXPECT_FALSE(editor.HasUnsavedChanges()) << "stepping back and forth changes nothing";

    PutCard(editor, 2, 0);
    // The chooser is opened over a real change, so the first Escape has both the chooser and the
    // question to pick from.
    editor.OnTacticCardClicked(4);
    pressEscape();
    EXPECT_FALSE(editor.cardChooser->IsOpen()) << "Escape closes the chooser first";
    EXPECT_FALSE(dialog.IsOpen());
    pressEscape();
    ASSERT_TRUE(dialog.IsOpen());
    EXPECT_EQ(dialog.titleText->text, "Discard changes?");
    dialog.Cancel();
    GetEngine().RunFrames(2);
    ASSERT_TRUE(editorOpen()) << "cancelled: the team stays";
    // `editor` may still be used, since cancelling kept its scene open.
    editor.OnBackButtonClicked();
    dialog.Accept();
    WaitForTeams();
    EXPECT_EQ(TeamCount(), 0u);
}

TEST_F(TeamJourneyTest, TheChooserRecyclesItsCellsAndSaysWhenThereAreNoCards) {
    OpenTeams();
    AddEditTeamSceneManager& empty = OpenEditor(0);
    EXPECT_TRUE(empty.noCardsObject->ActiveSelf());
    empty.OnTacticCardClicked(0);
    // The chooser still opens without cards, with no cells to choose from.
    EXPECT_EQ(empty.cardChooser->GetNumberOfCells(*empty.cardChooser->scroller), 0);
    empty.OnCancelChangePlayerClicked();
    empty.OnBackButtonClicked();
    WaitForTeams();

    // Hundreds of cards: only the cells in view exist.
    Saved().customizedCards.emplace();
    for (int64_t id = 1; id <= 300; ++id) {
        CustomizedCard card;
        card.id = id;
        Saved().customizedCards->push_back(card);
    }
    AddEditTeamSceneManager& many = OpenEditor(0);
    EXPECT_FALSE(many.noCardsObject->ActiveSelf());
    many.OnTacticCardClicked(0);
    CardChooser& chooser = *many.cardChooser;
    GetEngine().RunFrames(2);
    EXPECT_EQ(chooser.GetNumberOfCells(*chooser.scroller), 300);
    // Far outside the first view, so cell 250 can exist only if scrolling brought it in.
    chooser.scroller->ScrollToIndex(250);
    GetEngine().RunFrames(2);
    EXPECT_NE(chooser.scroller->GetActiveCell(250), nullptr);
    // Fewer than 20 cells made for 300 cards, even after the jump, shows that cells are reused and
    // not added as the list scrolls.
    EXPECT_LT(chooser.scroller->GetCreatedCellCount(), 20);
}

}  // namespace
}  // namespace tollavex::scene_test
