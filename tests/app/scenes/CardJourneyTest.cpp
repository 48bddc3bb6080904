/*
 * Plays the card editor from end to end: creating, editing, deleting, drafting, adding a photo,
 * changing edition, sharing and failing to save. The tests call the scene managers' click
 * handlers, run frames until the result appears, and then check the saved records, the picture
 * files and what the screen shows. Which card the editor opens, and whether it renders for a
 * draft, is passed through static fields that must be set before its scene loads. Static fields
 * and engine services outlive a scene, so tests that change them for a draft, a gallery or a share
 * put them back at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/scenes/CardJourneyFixture.h"
#include "cards/editor/AddEditCardSceneManager.h"
#include "cards/pictures/TextureUtils.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "cards/renderer/KELCardCustomizer.h"
#include "collection/CardItem.h"
#include "collection/CardsSceneManager.h"
#include "core/data/DataController.h"
#include "core/singleton/SceneName.h"
#include "input/buttons/BaseButton.h"
#include "input/sceneutils/ComponentUtils.h"
#include "input/widgets/ModalDialog.h"
#include "input/widgets/Toast.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/media/GalleryPicker.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/Texture.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiText.h"
#include "platform/ui/widgets/InputField.h"

namespace tollavex::scene_test {
namespace {

TEST_F(CardJourneyTest, ANewCardIsSavedOnceWithItsPicturesAndShownInTheList) {
    CardsSceneManager& home = OpenHome();
    ASSERT_TRUE(home.noDataContainer);
    EXPECT_TRUE(home.noDataContainer->ActiveInHierarchy());
    // With no cards the scroller has no rows at all; the empty-list container stands in for them.
    EXPECT_EQ(home.GetNumberOfCells(*home.scroller), 0);

    home.OnAddButtonClicked();
    AddEditCardSceneManager& editor = WaitForEditor();
    TypeName(editor, "Tess");
    // Switching the design keeps what was typed on the card, and the field lets go of the
    // old card's labels.
    editor.OnNextCardButtonClicked();
    // Next and then Previous ends on the design the card started with, so the typed name has to
    // survive two layout switches.
    editor.OnPreviousCardButtonClicked();
    // The labels may only be read once the switch is over, because the customizer replaces its
    // layout while it runs.
    ASSERT_TRUE(RunUntil([&] { return !editor.GetCardCustomizer()->IsSwitchingLayout(); }));
    EXPECT_EQ(editor.GetCardCustomizer()->nameText.element1.front()->text, "Tess");
    EXPECT_EQ(editor.inputField->GetText(), "");
    // The name has to be tapped again here, because the switch left the field empty and without
    // the card's labels.
    TypeName(editor, "Tess Marlow");
    editor.OnSaveButtonClicked();
    editor.OnSaveButtonClicked();  // a second tap while saving does nothing

    CardsSceneManager* back = nullptr;
    // The save goes on over several frames and ends by returning home, so the new home list being
    // ready is the sign that it is done.
    ASSERT_TRUE(RunUntil([&] {
        back = FindInScene<CardsSceneManager>(GetEngine(), SceneName::MAIN);
        return back && back->IsListReady();
    }));
    // Exactly one record also proves that the second tap on Save did not store the card twice.
    ASSERT_EQ(SavedCardCount(), 1u);
    const CustomizedCard card = Controller().SavedData().customizedCards->front();
    EXPECT_EQ(card.name, "Tess Marlow");

    auto big = ReadPicture(CustomizedCardUtils::GetCustomizedCardBigPNGPath(card.id, -1));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->GetHeight(), 1024);
    // Clear corners with a solid centre show that the card was cut out along its shape, and that
    // no screen background was written around it.
    EXPECT_LT(big->GetPixel(0, 0).a, 0.01f);
    EXPECT_LT(big->GetPixel(big->GetWidth() - 1, big->GetHeight() - 1).a, 0.01f);
    EXPECT_GT(big->GetPixel(big->GetWidth() / 2, big->GetHeight() / 2).a, 0.9f);
    EXPECT_TRUE(fs::exists(CustomizedCardUtils::GetCustomizedCardSmallPNGPath(card.id, -1)));

    EXPECT_FALSE(back->noDataContainer->ActiveInHierarchy());
    ASSERT_EQ(back->GetNumberOfCells(*back->scroller), 1);
    // A row counts before it is built: the number of cells is already 1 while the active cell may
    // still be null, so a few more frames are allowed.
    ASSERT_TRUE(RunUntil([&] { return back->scroller->GetActiveCell(0) != nullptr; }, 10));
    // A row holds two card items side by side, and the search returns the first one, which is the
    // left half.
    CardItem* left = back->scroller->GetActiveCell(0)->GetComponentInChildren<CardItem>();
    ASSERT_TRUE(left && left->nameText);
    EXPECT_EQ(left->nameText->text, "Tess Marlow");
    EXPECT_TRUE(left->cardImage && left->cardImage->sprite);
}

TEST_F(CardJourneyTest, ReSavingAnEditedCardKeepsOneRecordAndDeleteRemovesItsFiles) {
    CardsSceneManager& home = OpenHome();
    home.OnAddNewCard();
    AddEditCardSceneManager& creator = WaitForEditor();
    TypeName(creator, "Ari Voss");
    creator.OnSaveButtonClicked();
    // The record and the home scene are both awaited, since either can be there before the other.
    ASSERT_TRUE(RunUntil([&] {
        return SavedCardCount() == 1 && GetEngine().Scenes().GetSceneByName(SceneName::MAIN);
    }));
    const int64_t id = Controller().SavedData().customizedCards->front().id;
    const fs::path bigPath = CustomizedCardUtils::GetCustomizedCardBigPNGPath(id, -1);
    ASSERT_TRUE(RunUntil([&] { return fs::exists(bigPath); }));

    // The id is passed through a static field, which has to be set before the load for the editor
    // to open this card and not a blank one.
    AddEditCardSceneManager::tempCustomizedCardId = id;
    GetEngine().Scenes().LoadScene(SceneName::ADD_EDIT_CARD);
    AddEditCardSceneManager& edit = WaitForEditor();
    EXPECT_EQ(edit.GetCardCustomizer()->nameText.element1.front()->text, "Ari Voss");
    TypeName(edit, "Ari Voss Jr");
    edit.OnSaveButtonClicked();
    // The saved count cannot signal the end of this save, as it was already 1 before it. The
    // editor scene being gone does.
    ASSERT_TRUE(RunUntil([&] {
        return GetEngine().Scenes().GetSceneByName(SceneName::MAIN) != nullptr &&
               !GetEngine().Scenes().GetSceneByName(SceneName::ADD_EDIT_CARD);
    }));
    // One record carrying the new name means that the save replaced the old record instead of
    // adding a second.
    ASSERT_EQ(SavedCardCount(), 1u);
    EXPECT_EQ(Controller().SavedData().customizedCards->front().name, "Ari Voss Jr");

    AddEditCardSceneManager::tempCustomizedCardId = id;
    GetEngine().Scenes().LoadScene(SceneName::ADD_EDIT_CARD);
    // Deleting starts from a freshly opened editor, because the last save closed the previous one.
    WaitForEditor().OnDeleteButtonClicked();
    // Nothing goes before the fan says so.
    ModalDialog* dialog = FindModalDialog();
    ASSERT_TRUE(dialog && dialog->IsOpen());
    EXPECT_EQ(dialog->titleText->text, "Delete this card?");
    EXPECT_EQ(SavedCardCount(), 1u);
    dialog->Accept();
    // The record and the two files need not disappear in the same frame, so all three are polled
    // together.
    ASSERT_TRUE(RunUntil([&] {
        return SavedCardCount() == 0 && !fs::exists(bigPath) &&
               !fs::exists(CustomizedCardUtils::GetCustomizedCardSmallPNGPath(id, -1));
    }));
    EXPECT_FALSE(fs::exists(CustomizedCardUtils::GetPlayerImagePNGPath(id)));
}

TEST_F(CardJourneyTest, DraftInstancesRenderIntoTheTeamFolderOnLanesThatWrap) {
    OpenHome();
    // The ids name the output files, so 9001 is expected as 9001small.png and 9001big.png in the
    // team's folder.
    CustomizedCard first;
    first.id = 9001;
    first.name = "Lane One";
    // The second card is a copy in which only the id and the name differ, so both render the same
    // design.
    CustomizedCard second = first;
    second.id = 9002;
    second.name = "Lane Two";
    AddEditCardSceneManager::draftTeamId = 5;
    AddEditCardSceneManager::sceneInstanceIndex = -1;
    // Starting at the highest lane makes the very first instance use the last one, so the wrap is
    // reached with two scenes instead of a hundred.
    AddEditCardSceneManager::offScreenIndex = AddEditCardSceneManager::MAX_OFF_SCREEN_INDEX;
    // The instances take their cards from this list, so it has to be filled before the first
    // editor scene is added.
    AddEditCardSceneManager::draftGameCustomizedCards = {first, second};

    // Loaded additively, the editor joins the home scene instead of replacing it, and several
    // instances can exist at once.
    GetEngine().Scenes().LoadSceneAdditive(SceneName::ADD_EDIT_CARD);
    GetEngine().RunFrames(3);
    // The first instance took lane 100 and moved the index on, which wrapped to 1 and not to 0:
    // lane 0 would put a card at x = 0, in view.
    EXPECT_EQ(AddEditCardSceneManager::offScreenIndex, 1);  // the 100th lane was the last one
    GetEngine().Scenes().LoadSceneAdditive(SceneName::ADD_EDIT_CARD);
    GetEngine().RunFrames(1);
    // Each editor instance reports where its card stands, in the order the scenes were loaded.
    std::vector<float> lanes;
    for (Scene* scene : GetEngine().Scenes().GetLoadedScenes())
        for (const auto& object : scene->GetAllObjects())
            if (auto* editor = object->GetComponent<AddEditCardSceneManager>())
                lanes.push_back(editor->cardAlignerReference->GetTransform().GetPosition().x);
    // The x position is the lane number times OFF_SCREEN_X, so the first instance stands at 100
    // times that distance and the second, after the wrap, at one time.
    EXPECT_EQ(lanes, (std::vector<float>{100 * AddEditCardSceneManager::OFF_SCREEN_X,
                                         AddEditCardSceneManager::OFF_SCREEN_X}));

    const fs::path folder = DataPath("DraftGameCards/5");
    // The instances unload themselves when their cards are written, so no editor scene may remain
    // once both small pictures exist.
    ASSERT_TRUE(RunUntil([&] {
        return fs::exists(folder / "9001small.png") && fs::exists(folder / "9002small.png") &&
               !GetEngine().Scenes().GetSceneByName(SceneName::ADD_EDIT_CARD);
    }));
    EXPECT_TRUE(fs::exists(folder / "9001big.png"));
    EXPECT_EQ(ReadPicture(folder / "9002big.png")->GetHeight(), 1024);
    // Draft cards are only rendered; they do not enter the collection.
    EXPECT_EQ(SavedCardCount(), 0u);
    // These static fields would otherwise carry over and make the next editor that opens render
    // for this draft team.
    AddEditCardSceneManager::draftTeamId = 0;
    AddEditCardSceneManager::draftGameCustomizedCards.clear();
}

}  // namespace
}  // namespace tollavex::scene_test

namespace tollavex::scene_test {
namespace {

TEST_F(CardJourneyTest, AGalleryPhotoLosesItsBackgroundAndIsSavedWithTheCard) {
    const std::string portrait = "/usr/lib/python3/dist-packages/skimage/data/astronaut.png";
    ASSERT_TRUE(fs::exists(portrait))
        << "the set-up installs python3-skimage for its test portrait";
    // A configured path and no display let the picker answer by itself, so nobody has to choose a
    // file.
    GalleryPicker gallery({.configuredPath = portrait, .hasDisplay = false});
    // The engine is given a pointer to this local picker, so the service must be in place before
    // the gallery button is pressed.
    GetEngine().SetService<GalleryPicker>(&gallery);
    OpenHome().OnAddNewCard();
    AddEditCardSceneManager& editor = WaitForEditor();
    editor.OnAddGalleryImageClicked();
    KELCardCustomizer& card = *editor.GetCardCustomizer();
    // The photo reaches the card only after its background has been worked on. Saving has to wait
    // for the sprite, or there might be no photo to store.
    ASSERT_TRUE(
        RunUntil([&] { return card.playerImageRenderers.front()->sprite != nullptr; }, 3000));
    editor.OnSaveButtonClicked();
    ASSERT_TRUE(RunUntil([&] {
        return SavedCardCount() == 1 && GetEngine().Scenes().GetSceneByName(SceneName::MAIN);
    }));
    const int64_t id = Controller().SavedData().customizedCards->front().id;
    auto photo = ReadPicture(CustomizedCardUtils::GetPlayerImagePNGPath(id));
    ASSERT_TRUE(photo);
    // The portrait's corners are background: cut away, or nearly so.
    EXPECT_LT(photo->GetPixel(0, 0).a, 0.2f);
    EXPECT_LT(photo->GetPixel(photo->GetWidth() - 1, photo->GetHeight() - 1).a, 0.2f);
    // Takes the pointer back before the local picker goes out of scope, so the engine does not
    // keep a dangling one.
    GetEngine().SetService<GalleryPicker>(nullptr);
}

}  // namespace
}  // namespace tollavex::scene_test

namespace tollavex::scene_test {
namespace {

TEST_F(CardJourneyTest, AnEditedCardOpensOnItsOwnStyleAndEditionChangesKeepTheStyleInRange) {
    OpenHome();
    CustomizedCard stored;
    stored.id = 777;
    stored.cardId = 2301;             // a VORN 23 design
    stored.chemestryStyleId = 23005;  // that edition's fifth style
    // The card is put straight into the data in memory, replacing the whole list, so no earlier
    // editor visit has a part in what opens.
    Controller().SavedData().customizedCards = std::vector<CustomizedCard>{stored};
    AddEditCardSceneManager::tempCustomizedCardId = 777;
    GetEngine().Scenes().LoadScene(SceneName::ADD_EDIT_CARD);
    AddEditCardSceneManager& editor = WaitForEditor();
    ASSERT_TRUE(editor.currentKELCard && editor.currentKELChemestryStyle);
    // The design and the style must both come from the stored card; an editor that fell back to
    // its first entries would fail here.
    EXPECT_EQ(editor.currentKELCard->id, 2301);
    EXPECT_EQ(editor.currentKELChemestryStyle->id, 23005);

    // From the last style of the edition with the most styles to an edition with fewer.
    const auto& byEdition = Controller().KelChemestryStylesByVorn();
    editor.OnNextVORNButtonClicked();  // RELL 24
    ASSERT_EQ(editor.currentVornVersion, VornVersion::RELL_24);
    const size_t most = byEdition.at(VornVersion::RELL_24).size();
    // The loop is bounded by the number of styles, so a button that stops moving the index ends in
    // the failed check below instead of a hang.
    for (size_t i = 0; i < most && editor.chemestryStyleIndex != static_cast<int>(most) - 1; ++i)
        editor.OnNextChekestryStyleSelected();
    ASSERT_EQ(editor.chemestryStyleIndex, static_cast<int>(most) - 1);
    editor.OnNextVORNButtonClicked();  // wraps to VORN 22
    ASSERT_EQ(editor.currentVornVersion, VornVersion::VORN_22);
    const auto& fewer = byEdition.at(VornVersion::VORN_22);
    // Without this the next check would prove nothing. If the old edition had 10 styles and the
    // new one 8, index 9 would be out of range and has to be brought down.
    ASSERT_LT(fewer.size(), most);
    EXPECT_LT(editor.chemestryStyleIndex, static_cast<int>(fewer.size()));
    // An index in range is not enough: the current style itself must have been taken from the new
    // edition's list.
    EXPECT_EQ(editor.currentKELChemestryStyle->vornVersion, VornVersion::VORN_22);
}

}  // namespace
}  // namespace tollavex::scene_test

namespace tollavex::scene_test {
namespace {

TEST_F(CardJourneyTest, ShareWritesTheShownCardAndHandsACopyToTheShareSheet) {
    test::TemporaryFolder pictures;
    // The shared folder is a static setting, pointed at a temporary folder so that the copies can
    // be counted from zero.
    ShareSheet::SetSharedFolder(pictures.Path());
    OpenHome().OnAddNewCard();
    AddEditCardSceneManager& editor = WaitForEditor();
    editor.OnShareButtonClicked();
    editor.OnShareButtonClicked();  // every share is a copy of its own
    // The distance from a directory iterator to the end iterator is the number of entries. If the
    // second share overwrote the first, it would stay at 1.
    ASSERT_TRUE(RunUntil([&] {
        return std::distance(fs::directory_iterator(pictures.Path()), fs::directory_iterator()) ==
               2;
    }));
    // This is the picture the editor writes into the data folder; the files counted above are the
    // copies made from it.
    auto shared = ReadPicture(DataPath("tempShared.png"));
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->GetHeight(), 1024);
    EXPECT_EQ(SavedCardCount(), 0u) << "sharing saves nothing";
    // A file that does not exist is reported by the return value, not by an exception.
    EXPECT_FALSE(ShareSheet::Share("Tollavex", "Daduzave Zured", DataPath("missing.png").string()));
    // Clears the static setting, which would otherwise still name a folder that goes away with
    // this test.
    ShareSheet::SetSharedFolder({});
}

}  // namespace
}  // namespace tollavex::scene_test

namespace tollavex::scene_test {
namespace {

// The pictures are written before the record, and a save that does not reach the disk says so
// and leaves the card on screen for another try.
TEST_F(CardJourneyTest, ASaveThatFailsIsShownAndTheCardStaysForAnotherTry) {
    // One way to make a save fail: a label for the failure trace, and the name under the data
    // folder that gets blocked.
    struct Case {
        const char* what;
        const char* blocked;  // a folder where a file must go
    };
    const Case cases[] = {
        {"the pictures cannot be written", CustomizedCardUtils::CUSTOMIZED_CARDS_FOLDER},
        {"the record cannot be written", "savedData"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenHome().OnAddNewCard();
        AddEditCardSceneManager& editor = WaitForEditor();
        TypeName(editor, "Noor Halden");
        const fs::path blocked = DataPath(c.blocked);
        // Whatever holds the name now has to go first, or the obstacle of the other kind could not
        // be created there.
        fs::remove_all(blocked);
        // A folder in the way of the record; a plain file in the way of the pictures' folder.
        if (std::string(c.blocked) == "savedData")
            fs::create_directories(blocked / "in-the-way");
        else
            std::ofstream(blocked) << "in the way";

        editor.OnSaveButtonClicked();
        Toast* toast = Singleton::GetFirst<Toast>();
        ASSERT_TRUE(toast);
        // The failure is known only after the pictures or the record have been tried, so the toast
        // is awaited over many frames.
        ASSERT_TRUE(RunUntil([&] { return toast->IsShowing(); }, 2400));
        EXPECT_EQ(toast->GetMessage(), AddEditCardSceneManager::SAVE_FAILED_MESSAGE);
        // Comparing addresses shows that this is the same editor instance, not a new one loaded
        // after the failure.
        EXPECT_EQ(&WaitForEditor(), &editor) << "the card stays on screen";
        EXPECT_EQ(editor.sizeIndex, 0) << "in the size the fan chose, not the last one written";
        EXPECT_EQ(editor.GetCardCustomizer()->nameText.element1.front()->text, "Noor Halden");
        // Reads the record's raw bytes. When a folder blocks the name, or no file exists, the text
        // stays empty and the search below finds nothing.
        const std::string onDisk =
            fs::is_regular_file(DataPath("savedData"))
                ? std::string(
                      std::istreambuf_iterator<char>(std::ifstream(DataPath("savedData")).rdbuf()),
                      {})
                : std::string();
        EXPECT_EQ(onDisk.find("Noor Halden"), std::string::npos) << "no record without pictures";

        // With the way clear, the same card saves on the next tap.
        fs::remove_all(blocked);
        editor.OnSaveButtonClicked();
        ASSERT_TRUE(RunUntil([&] {
            return GetEngine().Scenes().GetSceneByName(SceneName::MAIN) &&
                   !GetEngine().Scenes().GetSceneByName(SceneName::ADD_EDIT_CARD);
        }));
        // A count of 1 also means that the failed try left no record behind in memory.
        ASSERT_EQ(SavedCardCount(), 1u);
        const CustomizedCard saved = Controller().SavedData().customizedCards->front();
        EXPECT_EQ(saved.name, "Noor Halden");
        EXPECT_TRUE(fs::exists(CustomizedCardUtils::GetCustomizedCardBigPNGPath(saved.id, -1)));
        EXPECT_TRUE(fs::exists(CustomizedCardUtils::GetCustomizedCardSmallPNGPath(saved.id, -1)));
        // Both cases run in one test, so the card is deleted here; otherwise the second round
        // would count 2 cards where it expects 1.
        CustomizedCardUtils::DeleteCustomizedCard(saved.id);
        ASSERT_TRUE(RunUntil([&] {
            return !fs::exists(CustomizedCardUtils::GetCustomizedCardBigPNGPath(saved.id, -1));
        }));
    }
}

}  // namespace
}  // namespace tollavex::scene_test
