#include "cards/renderer/CustomizedCardUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cards/pictures/PlaceholderPortrait.h"
#include "cards/renderer/MiniCard.h"
#include "cards/renderer/PhotoFraming.h"
#include "platform/render/ImageCodec.h"
#include "platform/services/AppPaths.h"
#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

using cardtest::MiniCard;
using cardtest::Picture;

// Points the data folder at a fresh folder for the test and puts the old one back after.
class DataFolderTest : public ::testing::Test {
  protected:
    DataFolderTest() : previous(AppPaths::PersistentDataPath()) {
        AppPaths::SetPersistentDataPath(folder.Path());
    }
    ~DataFolderTest() override { AppPaths::SetPersistentDataPath(previous); }

    test::TemporaryFolder folder;
    std::string previous;
};

KELChemestryStyle Style(int64_t id, std::string name,
                        std::shared_ptr<const Sprite> icon = nullptr) {
    KELChemestryStyle style;
    style.id = id;
    style.chemestryStyleName = std::move(name);
    style.chemestryStyleSprite = std::move(icon);
    return style;
}

using CustomizedCardPathsTest = DataFolderTest;

TEST_F(CustomizedCardPathsTest, PicturesLiveInTheCollectionOrTheirDraftTeamsFolder) {
    struct Case {
        int64_t card, draftTeam;
        std::string big, small;
    };
    const Case cases[] = {
        {42, 7, "/DraftGameCards/7/42big.png", "/DraftGameCards/7/42small.png"},
        {42, -1, "/CustomizedCards/42big.png", "/CustomizedCards/42small.png"},
        {17, 0, "/CustomizedCards/17big.png", "/CustomizedCards/17small.png"},
        {-5, 1, "/DraftGameCards/1/-5big.png", "/DraftGameCards/1/-5small.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CustomizedCardUtils::GetCustomizedCardBigPNGPath(c.card, c.draftTeam),
                  folder.Path() + c.big);
        EXPECT_EQ(CustomizedCardUtils::GetCustomizedCardSmallPNGPath(c.card, c.draftTeam),
                  folder.Path() + c.small);
    }
    EXPECT_EQ(CustomizedCardUtils::GetPlayerImagePNGPath(17),
              folder.Path() + "/PlayerImages/17.png");
}

TEST(CustomizedCardLookupTest, NoCardWhileNoSavedRecordIsLoaded) {
    EXPECT_FALSE(CustomizedCardUtils::GetCustomizedCard(1).has_value());
}

TEST(ChemestryStyleLookupTest, MatchingIdElseTheFirstStyleElseNone) {
    KELChemestryStyles styles;
    EXPECT_FALSE(CustomizedCardUtils::GetChemestryStyle(3, styles).has_value());
    styles.kelChemestryStyles = {Style(1, "Anchor"), Style(3, "Hawk")};
    EXPECT_EQ(CustomizedCardUtils::GetChemestryStyle(3, styles)->chemestryStyleName, "Hawk");
    EXPECT_EQ(CustomizedCardUtils::GetChemestryStyle(99, styles)->chemestryStyleName, "Anchor");
}

VornPlayer Player(std::string_view position) {
    VornPlayer p;
    p.id = "1001";
    p.name = "Ilio Varsk";
    p.overall = "87";
    p.position = position;
    p.nationality = "Cote D Ivoire";
    p.pace = "81", p.shooting = "82", p.passing = "83", p.dribbling = "84", p.defending = "85",
    p.physic = "86";
    p.gk_diving = "71", p.gk_handling = "72", p.gk_kicking = "73", p.gk_positioning = "74",
    p.gk_reflexes = "75", p.gk_speed = "76";
    return p;
}

std::vector<std::string> Attributes(const CustomizedCard& c) {
    return {*c.attrName0, *c.attrValue0, *c.attrName1, *c.attrValue1, *c.attrName2, *c.attrValue2,
            *c.attrName3, *c.attrValue3, *c.attrName4, *c.attrValue4, *c.attrName5, *c.attrValue5};
}

TEST(PlayerToRecordTest, CopiesThePlayerWithItsOwnGoalkeeperOrder) {
    struct Case {
        std::string position;
        std::vector<std::string> attributes;
    };
    const Case cases[] = {
        {"GK", {"DIV", "71", "HAN", "72", "KIC", "73", "POS", "74", "REF", "75", "SPE", "76"}},
        // Only "GK" exactly makes a goalkeeper record.
        {"gk", {"PAC", "81", "SHO", "82", "PAS", "83", "DRI", "84", "DEF", "85", "PHY", "86"}},
        {"ST,CF", {"PAC", "81", "SHO", "82", "PAS", "83", "DRI", "84", "DEF", "85", "PHY", "86"}},
    };
    for (const auto& c : cases) {
        CustomizedCard card;
        CustomizedCardUtils::Bind(card, Player(c.position), 2205, 31);
        EXPECT_NE(card.id, 0);
        EXPECT_EQ(card.cardId, 2205);
        EXPECT_EQ(card.chemestryStyleId, 31);
        EXPECT_EQ(card.name, "Ilio Varsk");
        EXPECT_EQ(card.position, c.position) << "copied whole";
        EXPECT_EQ(card.flagSpriteName, "Cote D Ivoire");
        EXPECT_EQ(Attributes(card), c.attributes) << c.position;
    }
}

class CardBindingTest : public DataFolderTest {
  protected:
    void WritePhoto(int64_t id) {
        // 6 x 8 with a one-pixel transparent border: trims to the 4 x 6 inside.
        auto texture = Texture::Create(6, 8);
        for (int y = 1; y < 7; ++y)
            for (int x = 1; x < 5; ++x)
                texture->SetPixel(x, y, Color::White());
        const std::string path = CustomizedCardUtils::GetPlayerImagePNGPath(id);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        auto png = ImageCodec::EncodePNG(*texture);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), png.size());
    }

    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    MiniCard card{engine};
    KELCardCustomizer& customizer = *card.customizer;
    CustomizedCardUtils::FlagSprites flags{Picture("france"), Picture("cote-d-ivoire"),
                                           Picture("England")};
};

TEST_F(CardBindingTest, RecordTextsReachEveryLabelOfTheirPairs) {
    CustomizedCard record;
    record.name = "Mara Quell";
    record.overall = "88";
    record.position = "CDM";
    record.attrName3 = "VIS";
    record.attrValue5 = "64";
    CustomizedCardUtils::Bind(&record, &customizer, flags, {});
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(card.Text(customizer.nameText, i), "Mara Quell");
        EXPECT_EQ(card.Text(customizer.overallBigText, i), "88");
        EXPECT_EQ(card.Text(customizer.overallSmallText, i), "88");
        EXPECT_EQ(card.Text(customizer.positionSmallText, i), "CDM");
        EXPECT_EQ(card.Text(customizer.attributeNameText3, i), "VIS");
        EXPECT_EQ(card.Text(customizer.attributeValueText5, i), "64");
        EXPECT_EQ(card.Text(customizer.attributeNameText0, i), "PAC");
    }

    CustomizedCard saved;
    KELCard design;
    design.id = 2301;
    const KELChemestryStyle style = Style(12, "Hawk");
    CustomizedCardUtils::SaveToCustomizedCard(&saved, &customizer, &design, &style);
    record.cardId = 2301;
    record.chemestryStyleId = 12;
    record.flagSpriteName =
        "france";  // "France" found the flag by its country, named after its file
    EXPECT_EQ(saved, record);

    CustomizedCard untouched;
    CustomizedCardUtils::SaveToCustomizedCard(&untouched, &customizer, nullptr, &style);
    EXPECT_EQ(untouched, CustomizedCard{}) << "no design, nothing stored";
    CustomizedCardUtils::Bind(nullptr, &customizer, flags, {});  // nothing to bind: no crash
}

TEST_F(CardBindingTest, FlagIsFoundByItsNameOrItsCountryElseTheTemplatesStays) {
    struct Case {
        std::string flagSpriteName, shown;
    };
    const Case cases[] = {
        {"france", "france"},
        {"Cote D Ivoire", "cote-d-ivoire"},  // a record made from a real player
        {"England", "England"},
        {"Atlantis", "template-flag"},
    };
    for (const auto& c : cases) {
        card.Flag(0).sprite = card.Flag(1).sprite = Picture("template-flag");
        CustomizedCard record;
        record.flagSpriteName = c.flagSpriteName;
        CustomizedCardUtils::Bind(&record, &customizer, flags, {});
        EXPECT_EQ(card.Flag(0).sprite->name, c.shown);
        EXPECT_EQ(card.Flag(1).sprite->name, c.shown);
    }
}

TEST_F(CardBindingTest, SavedPhotoIsTrimmedAndNamedAfterItsFileAndAMissingOneClearsTheCard) {
    CustomizedCard record;
    record.id = 77;
    WritePhoto(77);
    CustomizedCardUtils::Bind(&record, &customizer, flags, {});
    const std::string path = CustomizedCardUtils::GetPlayerImagePNGPath(77);
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(card.Photo(i).sprite);
        EXPECT_EQ(card.Photo(i).sprite->name, path);
        EXPECT_EQ(card.Photo(i).sprite->GetRect().width, 4) << "trimmed to the visible pixels";
    }
    customizer.ManageAddImageButton();
    EXPECT_FALSE(card.addButtonObject->ActiveSelf());

    record.id = 78;  // no file
    CustomizedCardUtils::Bind(&record, &customizer, flags, {});
    EXPECT_FALSE(card.Photo(0).sprite);
    EXPECT_FALSE(card.Photo(1).sprite);
    customizer.ManageAddImageButton();
    EXPECT_TRUE(card.addButtonObject->ActiveSelf());
}

TEST_F(CardBindingTest, AStoredPhotoComesBackFramedAndARealPlayersPictureUnframed) {
    const PhotoFraming framed{1.6f, 0.2f, -0.1f};
    WritePhoto(80);
    for (int64_t id : {80, 81})
        std::ofstream(CustomizedCardUtils::GetPlayerImageFramingPath(id))
            << PhotoFramingFile::Encode(framed);
    CustomizedCard record;
    record.id = 80;
    CustomizedCardUtils::Bind(&record, &customizer, flags, {});
    EXPECT_EQ(customizer.GetPhotoFraming(), framed);
    for (size_t i = 0; i < 2; ++i) {
        const Aligner* aligner = card.Photo(i).GetSceneObject().GetComponent<Aligner>();
        EXPECT_FLOAT_EQ(aligner->zoom, 1.6f) << "both layouts";
        EXPECT_FLOAT_EQ(aligner->shift.y, -0.1f);
    }

    record.id = 81;  // a framing left without its photo frames nothing
    CustomizedCardUtils::Bind(&record, &customizer, flags, {});
    EXPECT_TRUE(customizer.GetPhotoFraming().IsDefault());

    customizer.SetPhotoFraming(framed);
    const VornPlayer player = Player("CM");
    CustomizedCardUtils::Bind(&player, &customizer, flags);
    EXPECT_TRUE(customizer.GetPhotoFraming().IsDefault());
}

TEST_F(CardBindingTest, UnknownChemistryStyleShowsTheFirstOne) {
    auto anchor = Picture("anchor"), hawk = Picture("hawk");
    KELChemestryStyles styles{{Style(1, "Anchor", anchor), Style(3, "Hawk", hawk)}};
    CustomizedCard record;
    record.chemestryStyleId = 3;
    CustomizedCardUtils::Bind(&record, &customizer, flags, styles);
    EXPECT_EQ(customizer.chemestryStyleRenderers[0]->sprite, hawk);
    record.chemestryStyleId = 404;
    CustomizedCardUtils::Bind(&record, &customizer, flags, styles);
    EXPECT_EQ(customizer.chemestryStyleRenderers[0]->sprite, anchor);
}

TEST_F(CardBindingTest, RealPlayerShowsFirstPositionAndGoalkeeperNamesInCardOrder) {
    struct Case {
        std::string position, shownPosition;
        std::vector<std::string> names, values;
    };
    const Case cases[] = {
        {"ST,CF",
         "ST",
         {"PAC", "SHO", "PAS", "DRI", "DEF", "PHY"},
         {"81", "82", "83", "84", "85", "86"}},
        {"gk",
         "gk",
         {"DIV", "HAN", "KIC", "REF", "SPE", "POS"},
         {"71", "72", "73", "75", "76", "74"}},
    };
    for (const auto& c : cases) {
        const VornPlayer player = Player(c.position);
        CustomizedCardUtils::Bind(&player, &customizer, flags);
        EXPECT_EQ(card.Text(customizer.positionBigText), c.shownPosition);
        EXPECT_EQ(card.Text(customizer.positionSmallText, 1), c.shownPosition);
        EXPECT_EQ(card.Text(customizer.overallSmallText), "87");
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(card.Text(customizer.AttributeNameText(i)), c.names[i])
                << c.position << " slot " << i;
            EXPECT_EQ(card.Text(customizer.AttributeValueText(i)), c.values[i])
                << c.position << " slot " << i;
        }
        EXPECT_EQ(card.Flag(0).sprite->name, "cote-d-ivoire");
    }
}

TEST_F(CardBindingTest, WithoutPictureServersARealPlayerGetsTheDrawnPortraitOfHisClub) {
    card.Photo(0).sprite = card.Photo(1).sprite = Picture("old");
    // No picture servers by default: the answer comes at once, without a request.
    VornPlayer player = Player("CM");
    player.teamId = "114478";
    CustomizedCardUtils::Bind(&player, &customizer, flags);
    ASSERT_TRUE(card.Photo(0).sprite);
    EXPECT_TRUE(PlaceholderPortrait::IsPlaceholder(*card.Photo(0).sprite));
    EXPECT_EQ(card.Photo(1).sprite->name, card.Photo(0).sprite->name);
    EXPECT_FALSE(card.addButtonObject->ActiveSelf()) << "the card has a picture";

    // Team-mates share a look; another club looks different.
    VornPlayer mate = player;
    mate.id = "999";
    VornPlayer rival = player;
    rival.teamId = "31591";
    auto Shirt = [](const VornPlayer& p) {
        auto texture = PlaceholderPortrait::ForPlayer(p)->GetTexture();
        return texture->GetPixel(PlaceholderPortrait::WIDTH / 4, PlaceholderPortrait::HEIGHT / 8);
    };
    const auto drawn = PlaceholderPortrait::ForPlayer(player)->GetTexture();
    // Transparent around the head: the portrait stands on the card like a cut-out photo.
    EXPECT_LT(drawn->GetPixel(2, drawn->GetHeight() - 2).a, 0.01f);
    EXPECT_GT(drawn->GetPixel(drawn->GetWidth() / 2, drawn->GetHeight() / 8).a, 0.99f);
    EXPECT_EQ(Shirt(player), Shirt(mate));
    EXPECT_NE(Shirt(player), Shirt(rival));
}

TEST_F(CardBindingTest, LatePictureAnswerLeavesAGoneOrUnchangedCardAlone) {
    WeakRef<KELCardCustomizer> target(customizer);
    WritePhoto(5);
    const std::string good = CustomizedCardUtils::GetPlayerImagePNGPath(5);

    const std::string damaged = folder / "damaged.png";
    std::ofstream(damaged) << "not a picture";
    card.Photo(0).sprite = Picture("old");
    const VornPlayer player = Player("CM");
    // Pictures from the servers are decoded in the background.
    CustomizedCardUtils::OnPlayerPictureReady(target, damaged, player);
    engine.DrainPendingWork();
    EXPECT_EQ(card.Photo(0).sprite->name, "old") << "a picture that cannot be read changes nothing";

    CustomizedCardUtils::OnPlayerPictureReady(target, good, player);
    engine.DrainPendingWork();
    ASSERT_TRUE(card.Photo(1).sprite);
    EXPECT_EQ(card.Photo(1).sprite->name, good);

    // A photo put on the card while the picture was decoded stays.
    CustomizedCardUtils::OnPlayerPictureReady(target, damaged, player);
    CustomizedCardUtils::OnPlayerPictureReady(target, good, player);
    card.Photo(0).sprite = Picture("imported");
    engine.DrainPendingWork();
    EXPECT_EQ(card.Photo(0).sprite->name, "imported");

    engine.Destroy(customizer.GetSceneObject());
    engine.Step();
    ASSERT_FALSE(target);
    CustomizedCardUtils::OnPlayerPictureReady(target, good, player);  // no card: nothing happens
    CustomizedCardUtils::OnPlayerPictureReady(target, std::nullopt, player);
    engine.DrainPendingWork();
}

}  // namespace
}  // namespace tollavex
