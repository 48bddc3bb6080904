#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "core/records/SavedData.h"
#include "storage/json/RecordJson.h"

namespace tollavex {
namespace {

SavedData SmallSavedData() {
    SavedData data = SavedData::CreateReset();
    CustomizedCard card;
    card.id = 1;
    card.name = "Ana";
    data.customizedCards->push_back(card);
    CustomizedTeam team;
    team.id = 1;
    team.tacticId = 2;
    team.name = "Reds";
    team.SetCustomizedCardId(0, 1);
    data.customizedTeams->push_back(team);
    data.UnlockedAchievements()->push_back("first_card");
    data.HighScores()->push_back({"draft", 1200});
    data.lastShownReviewCardCount = 1;
    data.SetLastSaveDeviceName("Desk");
    data.SetLastSaveTimeS(5.0);
    data.SetThemeIndex(2);
    return data;
}

constexpr const char* kSmallSavedDataText = R"({
  "customizedCards": [
    {
      "id": 1,
      "cardId": 0,
      "chemestryStyleId": 0,
      "name": "Ana",
      "overall": "99",
      "position": "ST",
      "flagSpriteName": "France",
      "attrName0": "PAC",
      "attrValue0": "99",
      "attrName1": "SHO",
      "attrValue1": "99",
      "attrName2": "PAS",
      "attrValue2": "99",
      "attrName3": "DRI",
      "attrValue3": "99",
      "attrName4": "DEF",
      "attrValue4": "99",
      "attrName5": "PHY",
      "attrValue5": "99"
    }
  ],
  "customizedTeams": [
    {
      "id": 1,
      "tacticId": 2,
      "name": "Reds",
      "customizedCardId0": 1,
      "customizedCardId1": 0,
      "customizedCardId2": 0,
      "customizedCardId3": 0,
      "customizedCardId4": 0,
      "customizedCardId5": 0,
      "customizedCardId6": 0,
      "customizedCardId7": 0,
      "customizedCardId8": 0,
      "customizedCardId9": 0,
      "customizedCardId10": 0,
      "fieldIndex": 0
    }
  ],
  "unlockedAchievements": [
    "first_card"
  ],
  "highScores": [
    {
      "Element1": "draft",
      "Element2": 1200
    }
  ],
  "lastShownReviewCardCount": 1,
  "lastShownReviewTeamCount": 0,
  "lastSaveDeviceName": "Desk",
  "lastSaveTimeS": 5.0,
  "themeIndex": 2
})";

TEST(SavedDataJson, WritesTheExactIndentedText) {
    EXPECT_EQ(ToJsonText(SmallSavedData(), true), kSmallSavedDataText);
}

TEST(SavedDataJson, ReadsTheIndentedTextBack) {
    EXPECT_EQ(FromJsonText<SavedData>(kSmallSavedDataText), SmallSavedData());
}

TEST(SavedDataJson, ConstructedDataHasNoListsAndResetDataHasEmptyOnes) {
    EXPECT_EQ(ToJsonText(SavedData{}, false),
              R"({"customizedCards":null,"customizedTeams":null,"unlockedAchievements":null,)"
              R"("highScores":null,"lastShownReviewCardCount":0,"lastShownReviewTeamCount":0,)"
              R"("lastSaveDeviceName":null,"lastSaveTimeS":0.0,"themeIndex":0})");
    EXPECT_EQ(ToJsonText(SavedData::CreateReset(), false),
              R"({"customizedCards":[],"customizedTeams":[],"unlockedAchievements":[],)"
              R"("highScores":[],"lastShownReviewCardCount":0,"lastShownReviewTeamCount":0,)"
              R"("lastSaveDeviceName":null,"lastSaveTimeS":0.0,"themeIndex":0})");
}

TEST(SavedDataJson, MissingKeysLeaveConstructorValues) {
    const auto data = FromJsonText<SavedData>(R"({"themeIndex":3,"unlockedAchievements":[]})");

    EXPECT_FALSE(data.customizedCards.has_value());
    EXPECT_FALSE(data.HighScores().has_value());
    ASSERT_TRUE(data.UnlockedAchievements().has_value());
    EXPECT_TRUE(data.UnlockedAchievements()->empty());
    EXPECT_EQ(data.ThemeIndex(), 3);
    EXPECT_EQ(data.LastSaveTimeS(), 0.0);
}

TEST(SavedDataJson, UnknownKeysAreIgnoredAndDroppedOnTheNextWrite) {
    const auto data = FromJsonText<SavedData>(
        R"({"futureFlag":true,"themeIndex":1,"customizedCards":[{"id":5,"glow":"gold"}]})");

    ASSERT_EQ(data.customizedCards->size(), 1u);
    EXPECT_EQ(data.customizedCards->front().id, 5);
    const std::string written = ToJsonText(data, false);
    EXPECT_EQ(written.find("futureFlag"), std::string::npos);
    EXPECT_EQ(written.find("glow"), std::string::npos);
}

TEST(SavedDataJson, SaveTimeRoundTripsExactlyAndAlwaysLooksLikeAFloat) {
    struct Case {
        double time;
        const char* written;
    };
    const Case cases[] = {
        {0.0, "0.0"},
        {1.0, "1.0"},
        {5.0, "5.0"},
        {63842014231.123456, "63842014231.12346"},  // shortest text that reads back the same double
        {0.1, "0.1"},
        {1e300, "1e+300"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        SavedData data;
        data.SetLastSaveTimeS(c.time);
        const std::string text = ToJsonText(data, false);
        EXPECT_NE(text.find(std::string(R"("lastSaveTimeS":)") + c.written + ","),
                  std::string::npos)
            << text;
        const double readBack = FromJsonText<SavedData>(text).LastSaveTimeS();
        EXPECT_EQ(std::memcmp(&readBack, &c.time, sizeof(double)), 0);
    }
}

TEST(SavedDataJson, IntegerSaveTimeIsAcceptedAsADouble) {
    EXPECT_EQ(FromJsonText<SavedData>(R"({"lastSaveTimeS":1700000000})").LastSaveTimeS(),
              1700000000.0);
}

// JSON cannot hold these; written as they are they would come out as null and make the whole
// file unreadable.
TEST(SavedDataJson, NonFiniteSaveTimeIsWrittenAsZero) {
    for (double time : {std::nan(""), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()}) {
        SavedData data;
        data.SetLastSaveTimeS(time);
        const std::string text = ToJsonText(data, false);
        EXPECT_NE(text.find(R"("lastSaveTimeS":0.0,)"), std::string::npos) << text;
        EXPECT_EQ(FromJsonText<SavedData>(text).LastSaveTimeS(), 0.0);
    }
}

TEST(SavedDataJson, NullTextsInListsReadAsNone) {
    const auto data = FromJsonText<SavedData>(
        R"({"unlockedAchievements":[null,"a"],"highScores":[{"Element1":null,"Element2":3}]})");

    EXPECT_EQ(*data.UnlockedAchievements(), (SavedData::AchievementList{std::nullopt, "a"}));
    EXPECT_EQ(*data.HighScores(), (SavedData::HighScoreList{{std::nullopt, 3}}));
}

TEST(SavedDataJson, WrongTypesFailDecoding) {
    const char* const cases[] = {
        R"({"customizedCards":{}})",
        R"({"customizedCards":[1]})",
        R"({"customizedTeams":[{"name":7}]})",
        R"({"unlockedAchievements":"a"})",
        R"({"unlockedAchievements":[1]})",
        R"({"highScores":[["draft",1]]})",
        R"({"highScores":[{"Element1":"draft","Element2":"1"}]})",
        R"({"highScores":[{"Element1":"draft","Element2":true}]})",
        R"({"lastSaveDeviceName":3})",
        R"({"lastSaveTimeS":"5.0"})",
        R"({"lastSaveTimeS":null})",
        R"({"themeIndex":1.5})",
        R"({"lastShownReviewCardCount":4294967296})",
        R"(null)",
        R"([])",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(FromJsonText<SavedData>(text), nlohmann::json::exception);
    }
}

// Each setter stores first, then notifies, also when the value is unchanged.
TEST(SavedDataNotifications, WritingTheCurrentValueStillNotifiesWithTheStoredValue) {
    struct Case {
        const char* name;
        std::function<void(SavedData&, std::string& seen)> connect;
        std::function<void(SavedData&)> writeCurrentValue;
        const char* expected;  // notified value / stored value
    };
    const Case cases[] = {
        {"LastSaveDeviceName",
         [](SavedData& data, std::string& seen) {
             data.OnLastSaveDeviceNameChanged = [&data, &seen](const auto& name) {
                 seen = name.value_or("none") + "/" + data.LastSaveDeviceName().value_or("none");
             };
         },
         [](SavedData& data) { data.SetLastSaveDeviceName(data.LastSaveDeviceName()); },
         "Desk/Desk"},
        {"LastSaveTimeS",
         [](SavedData& data, std::string& seen) {
             data.OnLastSaveTimeSChanged = [&data, &seen](double time) {
                 seen = std::to_string(time) + "/" + std::to_string(data.LastSaveTimeS());
             };
         },
         [](SavedData& data) { data.SetLastSaveTimeS(data.LastSaveTimeS()); }, "5.500000/5.500000"},
        {"ThemeIndex",
         [](SavedData& data, std::string& seen) {
             data.OnThemeIndexChanged = [&data, &seen](int32_t index) {
                 seen = std::to_string(index) + "/" + std::to_string(data.ThemeIndex());
             };
         },
         [](SavedData& data) { data.SetThemeIndex(data.ThemeIndex()); }, "2/2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SavedData data;
        data.SetLastSaveDeviceName("Desk");
        data.SetLastSaveTimeS(5.5);
        data.SetThemeIndex(2);
        std::string seen;
        c.connect(data, seen);

        c.writeCurrentValue(data);

        EXPECT_EQ(seen, c.expected);
    }
}

TEST(SavedDataNotifications, SetterStoresTheNewValueBeforeNotifying) {
    SavedData data;
    int32_t storedWhenNotified = -1;
    data.OnThemeIndexChanged = [&](int32_t) { storedWhenNotified = data.ThemeIndex(); };

    data.SetThemeIndex(4);

    EXPECT_EQ(storedWhenNotified, 4);
}

}  // namespace
}  // namespace tollavex
