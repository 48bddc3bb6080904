// The card editor as a fan meets it: questions before anything is lost, messages on screen,
// limits on what can be typed, the pickers and the photo the card keeps.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/scenes/CardJourneyFixture.h"
#include "cards/flags/FlagItem.h"
#include "cards/photo/PlayerPhotoPipeline.h"
#include "cards/pictures/PlaceholderPortrait.h"
#include "cards/players/RealPlayerItem.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "input/widgets/GalleryPanel.h"
#include "input/widgets/ModalDialog.h"
#include "input/widgets/Toast.h"
#include "platform/input/InputState.h"
#include "platform/media/GalleryPicker.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiText.h"
#include "platform/ui/widgets/RecyclingListView.h"

namespace tollavex::scene_test {
namespace {

const std::string PORTRAIT = "/usr/lib/python3/dist-packages/skimage/data/astronaut.png";

class CardCreatorTest : public CardJourneyTest {
  protected:
    void TearDown() override {
        GetEngine().SetService<GalleryPicker>(nullptr);
        CardJourneyTest::TearDown();
    }

    AddEditCardSceneManager& OpenNewCard() {
        OpenHome().OnAddNewCard();
        return WaitForEditor();
    }

    // Taps a text pair of the card and types, as the fan does.
    std::string Type(AddEditCardSceneManager& editor, CardTextPair& pair, const std::string& text) {
        BaseButton* button = pair.element2.Get();
        EXPECT_TRUE(button && button->clickCallBack);
        button->clickCallBack(*button);
        InputField* field = editor.inputField.Get();
        field->SelectAll();
        field->InsertText(text);
        return pair.element1.front()->text;
    }

    std::string ToastShown() {
        Toast* toast = Singleton::GetFirst<Toast>();
        return toast && toast->IsShowing() ? toast->GetMessage() : std::string();
    }

    void PressEscape() {
        InputState::Find(GetEngine())->InjectKey(InputKey::Escape);
        GetEngine().RunFrames(2);
    }

    bool EditorOpen() { return GetEngine().Scenes().GetSceneByName(SceneName::ADD_EDIT_CARD); }

    void UseGallery(const std::string& path) {
        gallery = std::make_unique<GalleryPicker>(
            GalleryPicker::Settings{.configuredPath = path, .hasDisplay = false});
        GetEngine().SetService<GalleryPicker>(gallery.get());
    }

    // A real player of the current edition rated between low and high.
    const VornPlayer& PlayerRated(VornVersion edition, int low, int high) {
        for (const VornPlayer& player : Controller().VornPlayers())
            if (player.vornVersion == edition && std::stoi(std::string(player.overall)) >= low &&
                std::stoi(std::string(player.overall)) <= high)
                return player;
        ADD_FAILURE() << "no player rated " << low << "-" << high;
        return Controller().VornPlayers().front();
    }

    // The editor on a stored card, once the one open now has gone.
    AddEditCardSceneManager& Reopen(const CustomizedCard& stored) {
        Controller().SavedData().customizedCards = std::vector<CustomizedCard>{stored};
        AddEditCardSceneManager::tempCustomizedCardId = stored.id;
        GetEngine().Scenes().LoadScene(SceneName::ADD_EDIT_CARD);
        GetEngine().RunFrames(1);
        return WaitForEditor();
    }

    std::unique_ptr<GalleryPicker> gallery;
};

TEST_F(CardCreatorTest, BackAsksBeforeChangesAreDroppedAndANewCardOffersNoDeleteOrShare) {
    AddEditCardSceneManager& fresh = OpenNewCard();
    EXPECT_FALSE(fresh.deleteButtonObject->ActiveSelf());
    EXPECT_FALSE(fresh.shareButtonObject->ActiveSelf());
    fresh.OnBackButtonClicked();  // nothing changed: no question
    ASSERT_TRUE(RunUntil([&] { return !EditorOpen(); }));

    AddEditCardSceneManager& editor = OpenNewCard();
    TypeName(editor, "Half Done");
    editor.inputField->DeactivateInputField();
    editor.OnBackButtonClicked();
    ModalDialog* dialog = FindModalDialog();
    ASSERT_TRUE(dialog && dialog->IsOpen());
    EXPECT_EQ(dialog->titleText->text, "Discard changes?");
    dialog->Cancel();
    GetEngine().RunFrames(2);
    ASSERT_TRUE(EditorOpen()) << "cancelled: the card stays";
    EXPECT_EQ(editor.GetCardCustomizer()->nameText.element1.front()->text, "Half Done");

    // Escape is the phone's back button: first the open panel, then the editor, asking.
    editor.OnAddFlagClicked();
    PressEscape();
    EXPECT_FALSE(editor.flagSelectorObject->ActiveSelf());
    EXPECT_FALSE(dialog->IsOpen());
    PressEscape();
    ASSERT_TRUE(dialog->IsOpen());
    PressEscape();  // the dialog's own: cancels it, and goes no further
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(EditorOpen());
    editor.OnBackPressed();
    dialog->Accept();
    ASSERT_TRUE(RunUntil([&] { return !EditorOpen(); }));
    EXPECT_EQ(SavedCardCount(), 0u);
}

TEST_F(CardCreatorTest, ShortMessagesSayWhatHappened) {
    test::TemporaryFolder pictures;
    ShareSheet::SetSharedFolder(pictures.Path());
    AddEditCardSceneManager& editor = OpenNewCard();
    editor.OnShareButtonClicked();
    EXPECT_TRUE(RunUntil([&] { return ToastShown() == "Saved to Pictures/Tollavex"; }));
    ShareSheet::SetSharedFolder({});

    struct Case {
        InputField* field;
        const char* typed;
        const char* message;
    };
    const std::vector<Case> searches{
        {editor.countryFilterInputField.Get(), "zzqx", "No countries match"},
        {editor.playerNameFilterInputField.Get(), "zzqxzzqx", "No players match"},
    };
    for (const Case& c : searches) {
        SCOPED_TRACE(c.typed);
        Singleton::GetFirst<Toast>()->Hide();
        c.field->SetText(c.typed);
        EXPECT_EQ(ToastShown(), c.message);
        c.field->SetText("");
        EXPECT_EQ(ToastShown(), "") << "found again: the message no longer holds";
    }

    const std::string notAPicture = DataPath("notes.png");
    std::ofstream(notAPicture) << "these are words";
    UseGallery(notAPicture);
    editor.OnAddGalleryImageClicked();
    EXPECT_TRUE(RunUntil([&] { return ToastShown() == "This file is not a picture we can read"; }));
}

TEST_F(CardCreatorTest, CardTextsTakeOnlyWhatFitsTheirPlace) {
    AddEditCardSceneManager& editor = OpenNewCard();
    KELCardCustomizer& card = *editor.GetCardCustomizer();
    struct Case {
        CardTextPair* pair;
        std::string typed;
        std::string shown;
    };
    const std::vector<Case> cases{
        {&card.overallBigText, "1a234", "12"},
        {&card.positionBigText, "st1xy", "STX"},
        {&card.AttributeNameText(0), "Sp3ed", "Spe"},
        {&card.AttributeValueText(0), "x9y7z1", "97"},
        {&card.nameText, "Bartholomew Maximiliano Okonkwo", "Bartholomew Maximiliano "},
        {&card.nameText, "Zé 😀 Ruiz", "Zé 😀 Ruiz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(Type(editor, *c.pair, c.typed), c.shown);
    }

    // A card stored before the limits keeps its texts as they are.
    CustomizedCard stored;
    stored.id = 4242;
    stored.overall = "100";
    stored.position = "CDM/RW";
    KELCardCustomizer& reopened = *Reopen(stored).GetCardCustomizer();
    EXPECT_EQ(reopened.overallBigText.element1.front()->text, "100");
    EXPECT_EQ(reopened.positionBigText.element1.front()->text, "CDM/RW");
}

TEST_F(CardCreatorTest, CountriesGoByTheirCommonNamesAndOtherNamesFansType) {
    AddEditCardSceneManager& editor = OpenNewCard();
    auto Found = [&](const std::string& typed) {
        editor.OnCountryFilterChanged(typed);
        std::vector<std::string> names;
        for (const auto& flag : editor.filteredCountries)
            names.push_back(flag->name);
        return names;
    };
    auto Has = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    const std::vector<std::pair<std::string, std::string>> cases{
        {"south korea", "south-korea"}, {"usa", "united-states"}, {"ivory", "ivory-coast"},
        {"Holland", "netherlands"},     {"KOR", "south-korea"},   {"eswatini", "eswatini"},
        {"czech", "czechia"},           {"uk", "united-kingdom"}, {"dr congo", "dr-congo"},
    };
    for (const auto& [typed, flag] : cases)
        EXPECT_TRUE(Has(Found(typed), flag)) << typed;
    EXPECT_FALSE(Has(Found("us"), "russia") && !Has(Found("us"), "united-states"));
    EXPECT_FALSE(Has(Found("kor"), "korea-republic-of")) << "old names are gone";

    editor.OnCountryFilterChanged("ivory");
    editor.OnAddFlagClicked();
    ASSERT_TRUE(RunUntil([&] { return editor.flagsScroller->GetActiveCell(0) != nullptr; }, 10));
    auto* cell = editor.flagsScroller->GetActiveCell(0)->GetComponentInChildren<FlagItem>();
    EXPECT_EQ(cell->nameText->text, "Ivory Coast");

    // A card stored with the earlier name of a flag still shows it.
    CustomizedCard stored;
    stored.id = 5150;
    stored.flagSpriteName = "cote-d-ivoire";
    KELCardCustomizer& reopened = *Reopen(stored).GetCardCustomizer();
    ASSERT_TRUE(reopened.flags.front().element1->sprite);
    EXPECT_EQ(reopened.flags.front().element1->sprite->name, "ivory-coast");
}

TEST_F(CardCreatorTest, ARealPlayerMovesACommonCardToTheTierHisRatingEarns) {
    AddEditCardSceneManager& editor = OpenNewCard();
    ASSERT_EQ(editor.currentKELCard->id, 2401);  // bronze, the last edition's first design
    const VornVersion edition = editor.currentVornVersion;
    struct Case {
        int startDesign;
        int low, high;
        int expected;
    };
    const std::vector<Case> cases{
        {2401, 80, 99, 2405},  // bronze, a gold player: gold
        {2402, 65, 74, 2404},  // rare bronze, a silver player: rare silver
        {2405, 40, 64, 2401},  // gold, a bronze player: bronze
        {2407, 80, 99, 2407},  // a special design stays as chosen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startDesign);
        while (editor.currentKELCard->id != c.startDesign)
            editor.OnNextCardButtonClicked();
        const VornPlayer& player = PlayerRated(edition, c.low, c.high);
        editor.OnRealPlayerSelected(player);
        EXPECT_EQ(editor.currentKELCard->id, c.expected);
        EXPECT_EQ(editor.GetCardCustomizer()->nameText.element1.front()->text, player.name);
    }
}

TEST_F(CardCreatorTest, PlayerRowsTellEditionsApartAndNeverWaitForAPictureThatCannotCome) {
    AddEditCardSceneManager& editor = OpenNewCard();
    editor.OnAddPlayerPictureClicked();
    editor.OnAddRealPlayerClicked();
    editor.playerNameFilterInputField->SetText("knightes");
    ASSERT_TRUE(RunUntil([&] { return editor.realPlayersScroller->GetActiveCell(0) != nullptr; }));
    auto* row =
        editor.realPlayersScroller->GetActiveCell(0)->GetComponentInChildren<RealPlayerItem>();
    ASSERT_TRUE(row && row->vornPlayer);
    const VornPlayer& player = *row->vornPlayer;
    const std::string club = *Controller().GetClubName(player.teamId);
    EXPECT_EQ(row->detailsText->text,
              std::string(player.overall) + " " +
                  std::string(player.position.substr(0, player.position.find(','))) + " · " + club +
                  " · VORN 22");
    // No picture servers: the drawn portrait at once, no "Loading…".
    EXPECT_FALSE(row->loadingText->GetSceneObject().ActiveSelf());
    ASSERT_TRUE(row->image->sprite);
    EXPECT_TRUE(PlaceholderPortrait::IsPlaceholder(*row->image->sprite));
}

TEST_F(CardCreatorTest, TheStoredPhotoIsWhatTheCardShows) {
    ASSERT_TRUE(fs::exists(PORTRAIT)) << "the set-up installs python3-skimage for its portrait";
    UseGallery(PORTRAIT);
    AddEditCardSceneManager& editor = OpenNewCard();
    KELCardCustomizer* card = editor.GetCardCustomizer();
    editor.OnAddGalleryImageClicked();
    ASSERT_TRUE(RunUntil([&] { return card->GetPlayerImageTexture() != nullptr; }, 3000));

    // A real player taken after the import: his picture is the card's photo now.
    editor.OnRealPlayerSelected(PlayerRated(editor.currentVornVersion, 40, 64));
    const auto shown = editor.GetCardCustomizer()->GetPlayerImageTexture();
    ASSERT_TRUE(shown);
    editor.OnSaveButtonClicked();
    ASSERT_TRUE(RunUntil([&] { return SavedCardCount() == 1 && !EditorOpen(); }));
    const int64_t id = Controller().SavedData().customizedCards->front().id;
    auto stored = ReadPicture(CustomizedCardUtils::GetPlayerImagePNGPath(id));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->GetPixels32(), shown->GetPixels32());
}

TEST_F(CardCreatorTest, SaveDuringABackgroundRemovalWaitsForIt) {
    ASSERT_TRUE(fs::exists(PORTRAIT));
    UseGallery(PORTRAIT);
    AddEditCardSceneManager& editor = OpenNewCard();
    editor.OnAddGalleryImageClicked();
    ASSERT_TRUE(RunUntil([&] { return editor.GetPhotoPipeline().IsRemovingBackground(); }, 60));
    GetEngine().RunFrames(1);
    EXPECT_TRUE(editor.removingBackgroundObject->ActiveSelf());
    editor.OnSaveButtonClicked();  // at once, while the cut-out runs
    ASSERT_TRUE(RunUntil([&] { return SavedCardCount() == 1 && !EditorOpen(); }, 3000));
    const int64_t id = Controller().SavedData().customizedCards->front().id;
    auto photo = ReadPicture(CustomizedCardUtils::GetPlayerImagePNGPath(id));
    ASSERT_TRUE(photo) << "the new photo, not none";
    // Cut out: the portrait's corners are background.
    EXPECT_LT(photo->GetPixel(0, 0).a, 0.2f);
    EXPECT_LT(photo->GetPixel(photo->GetWidth() - 1, photo->GetHeight() - 1).a, 0.2f);
}

TEST_F(CardCreatorTest, TheGalleryShowsAFoldersPicturesNewestFirstAndADroppedFileWorksToo) {
    test::TemporaryFolder pictures;
    std::vector<std::string> written;
    for (int i = 0; i < 7; ++i) {
        auto texture = Texture::Create(40 + i, 30);
        texture->Fill(Color{0.2f, 0.1f * static_cast<float>(i), 0.6f, 1});
        const auto png = ImageCodec::EncodePNG(*texture);
        written.push_back(pictures / ("shot" + std::to_string(i) + ".png"));
        std::ofstream(written.back(), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
        fs::last_write_time(written.back(),
                            fs::file_time_type::clock::now() - std::chrono::hours(7 - i));
    }
    std::ofstream(pictures / "notes.txt") << "not a picture";
    const std::string broken = pictures / "broken.png";
    std::ofstream(broken) << "not a picture either";
    fs::last_write_time(broken, fs::file_time_type::clock::now() - std::chrono::hours(9));
    gallery = std::make_unique<GalleryPicker>(
        GalleryPicker::Settings{.configuredPath = std::nullopt, .hasDisplay = false});
    GetEngine().SetService<GalleryPicker>(gallery.get());

    AddEditCardSceneManager& editor = OpenNewCard();
    GalleryPanel& grid = *editor.galleryPanel;
    grid.folders = {{"Pictures", pictures.Path()}};
    editor.OnAddPlayerPictureClicked();
    editor.OnAddGalleryImageClicked();
    ASSERT_TRUE(grid.IsOpen());
    ASSERT_TRUE(RunUntil([&] { return !grid.IsListing(); }));
    std::vector<std::string> newestFirst(written.rbegin(), written.rend());
    newestFirst.push_back(broken);
    EXPECT_EQ(grid.GetPictures(), newestFirst);
    EXPECT_EQ(grid.GetNumberOfCells(*grid.grid), 3) << "three to a row";
    ASSERT_TRUE(RunUntil([&] { return grid.GetThumbnail(written.back()) != nullptr; }));
    EXPECT_EQ(grid.GetThumbnail(written.back())->GetTexture()->GetWidth(), 46);
    // A file that cannot be read says so rather than staying an empty box.
    ASSERT_TRUE(RunUntil([&] { return grid.IsUnreadable(broken); }));
    GetEngine().RunFrames(1);
    size_t saying = 0;
    for (UiText* text : ComponentUtils::FindComponentsOfTypeInScene<UiText>(
             *GetEngine().Scenes().GetSceneByName(SceneName::ADD_EDIT_CARD), false))
        if (text->text == GalleryPanel::UNREADABLE_TEXT)
            ++saying;
    EXPECT_EQ(saying, 1u);

    grid.Pick(written[2]);
    EXPECT_FALSE(grid.IsOpen());
    KELCardCustomizer* card = editor.GetCardCustomizer();
    ASSERT_TRUE(RunUntil([&] { return card->GetPlayerImageTexture() != nullptr; }, 3000));

    // A picture dropped onto the window takes the photo's place.
    const auto before = card->GetPlayerImageTexture();
    InputState::Find(GetEngine())->InjectDroppedFile(PORTRAIT);
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto now = editor.GetCardCustomizer()->GetPlayerImageTexture();
            return now && now != before && now->GetWidth() > 100;
        },
        3000));
}

}  // namespace
}  // namespace tollavex::scene_test
