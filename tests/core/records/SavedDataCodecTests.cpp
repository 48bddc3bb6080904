#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/records/SavedData.h"
#include "core/records/SavedDataCodec.h"
#include "storage/JsonAsync.h"
#include "storage/json/JsonError.h"
#include "storage/json/RecordJson.h"

namespace tollavex {
namespace {

using namespace std::string_literals;
using Codec = JsonCodec<SavedData>;
using Int64Limits = std::numeric_limits<int64_t>;
using Int32Limits = std::numeric_limits<int32_t>;

// The tree path (to_json/from_json) is the reference for every case here.

bool SameStoredData(const SavedData& left, const SavedData& right) {
    const double leftTime = left.LastSaveTimeS();
    const double rightTime = right.LastSaveTimeS();
    // == takes 0.0 for -0.0; the bits tell them apart.
    return left == right && std::memcmp(&leftTime, &rightTime, sizeof leftTime) == 0;
}

void ExpectSameBytes(const SavedData& data) {
    for (bool pretty : {true, false}) {
        SCOPED_TRACE(pretty ? "pretty" : "compact");
        EXPECT_EQ(Codec::Encode(data, pretty), ToJsonText(data, pretty));
    }
}

// Both readers accept the text with equal results, or both refuse it; `accepted` pins down
// which, so a case cannot pass by both failing for a reason nobody meant.
void ExpectSameDecoding(const std::string& text, bool accepted) {
    SCOPED_TRACE(text.size() > 300 ? text.substr(0, 300) + "..." : text);
    std::optional<SavedData> reference;
    try {
        reference = FromJsonText<SavedData>(text);
    } catch (const nlohmann::json::exception&) {
    }
    ASSERT_EQ(reference.has_value(), accepted) << "the fixture is wrong";
    if (!accepted) {
        EXPECT_THROW(Codec::Decode(text), JsonError);
        return;
    }
    const SavedData decoded = Codec::Decode(text);
    EXPECT_TRUE(SameStoredData(decoded, *reference))
        << "codec: " << ToJsonText(decoded, false)
        << "\nreference: " << ToJsonText(*reference, false);
}

CustomizedCard CardNamed(std::optional<std::string> name) {
    CustomizedCard card;
    card.name = std::move(name);
    return card;
}

SavedData WithCardNames(const std::vector<std::optional<std::string>>& names) {
    SavedData data = SavedData::CreateReset();
    for (const auto& name : names)
        data.customizedCards->push_back(CardNamed(name));
    return data;
}

SavedData FullData() {
    SavedData data = SavedData::CreateReset();
    CustomizedCard card;
    card.id = Int64Limits::max();
    card.cardId = Int64Limits::min();
    card.chemestryStyleId = -1;
    card.overall = std::nullopt;
    card.attrValue5 = "";
    data.customizedCards->push_back(card);
    data.customizedCards->push_back(CustomizedCard{});
    CustomizedTeam team;
    team.id = 1'735'000'000'000;
    team.tacticId = 4;
    team.fieldIndex = Int32Limits::min();
    team.SetCustomizedCardId(10, Int64Limits::min());
    data.customizedTeams->push_back(team);
    team.name = "Reds";
    team.fieldIndex = Int32Limits::max();
    data.customizedTeams->push_back(team);
    *data.UnlockedAchievements() = {"first_card", std::nullopt, ""};
    *data.HighScores() = {{"draft", Int64Limits::min()}, {std::nullopt, Int64Limits::max()}};
    data.lastShownReviewCardCount = Int32Limits::max();
    data.lastShownReviewTeamCount = Int32Limits::min();
    data.SetLastSaveDeviceName("Desk \"A\"");
    data.SetLastSaveTimeS(63'842'014'231.25);
    data.SetThemeIndex(-3);
    return data;
}

SavedData WithTime(double time) {
    SavedData data;
    data.SetLastSaveTimeS(time);
    return data;
}

TEST(SavedDataCodecWriting, WritesTheSameBytesAsTheTreePath) {
    std::string controls;
    for (char c = 0; c < 0x20; ++c)
        controls.push_back(c);
    controls += "\x7F";
    const SavedData cases[] = {
        SavedData{},
        SavedData::CreateReset(),
        FullData(),
        WithCardNames({"Joaquín Müller-Sørensen 李", "Léo \"the\" \\lion\\ /", controls,
                       "⚽🇫🇷👩🏽‍🦱", "", std::nullopt}),
    };
    for (const SavedData& data : cases)
        ExpectSameBytes(data);
}

TEST(SavedDataCodecWriting, SaveTimesLookTheSameAsInTheTreePath) {
    const double cases[] = {
        0.0,
        -0.0,
        1.0,
        0.1,
        6.4e10,
        1e15,
        1e16,
        1e20,
        1e-5,
        1e-7,
        5e-324,
        1e300,
        std::numeric_limits<double>::max(),
        -8.4816206987030405e+18,
        1316436775194682.2,
        std::nan(""),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
    };
    for (double time : cases) {
        SCOPED_TRACE(time);
        ExpectSameBytes(WithTime(time));
    }
}

TEST(SavedDataCodecWriting, TextThatIsNotUtf8FailsAsInTheTreePath) {
    for (const char* name : {"\xC3", "ok\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        SCOPED_TRACE(name);
        const SavedData data = WithCardNames({name});
        EXPECT_THROW(ToJsonText(data, true), nlohmann::json::type_error);
        EXPECT_THROW(Codec::Encode(data, true), JsonError);
    }
}

TEST(SavedDataCodecReading, ReadsWrittenRecordsLikeTheTreePath) {
    std::string controls;
    for (char c = 0; c < 0x20; ++c)
        controls.push_back(c);
    const SavedData records[] = {
        SavedData{},    SavedData::CreateReset(),
        FullData(),     WithCardNames({"Joaquín \"李\" \\ ⚽🇫🇷", controls, std::nullopt}),
        WithTime(-0.0), WithTime(5e-324),
    };
    for (const SavedData& data : records) {
        ExpectSameDecoding(ToJsonText(data, true), true);
        ExpectSameDecoding(ToJsonText(data, false), true);
    }
}

TEST(SavedDataCodecReading, AcceptsAndRefusesTheSameHandWrittenTexts) {
    struct Case {
        std::string text;
        bool accepted;
    };
    const Case cases[] = {
        // shape and white space
        {"{}", true},
        {" \t\r\n{ }\n", true},
        {"\xEF\xBB\xBF{\"themeIndex\":1}", true},
        {"{\"themeIndex\":1} \0 after a NUL"s, true},
        {R"({"futureFlag":{"a":[1,{"b":null}],"c":"d"},"themeIndex":1,"x":[[[]]]})", true},
        {R"({"customizedCards":[{"id":5,"glow":{"gold":[true]}}]})", true},
        {R"({"\u0074hemeIndex":4,"lastSaveDeviceName":"caf\u00e9 \ud83d\ude00"})", true},
        {R"({"themeIndex ":4,"ThemeIndex":5,"themeIndex\u0000":6})", true},
        {"", false},
        {"null", false},
        {"[]", false},
        {"5", false},
        {R"("text")", false},
        {R"({"themeIndex":1)", false},
        {R"({"themeIndex":1,})", false},
        {R"({"themeIndex":1} {})", false},
        {R"({"x":1e999,"themeIndex":1})", false},
        {R"({"x":"\ud800","themeIndex":1})", false},
        {"{\"customizedCards\":[{\"name\":\"bad \xC3(\"}]}", false},
        // texts and lists
        {R"({"unlockedAchievements":[null,"a",""],"highScores":[{"Element1":null}]})", true},
        {R"({"customizedCards":null,"customizedTeams":null,"lastSaveDeviceName":null})", true},
        {R"({"customizedCards":[{"name":null,"overall":"","position":"GK"}]})", true},
        {R"({"customizedCards":{}})", false},
        {R"({"customizedCards":[null]})", false},
        {R"({"customizedCards":[1]})", false},
        {R"({"customizedCards":[{"name":5}]})", false},
        {R"({"customizedTeams":[{"name":["x"]}]})", false},
        {R"({"unlockedAchievements":"a"})", false},
        {R"({"unlockedAchievements":[[]]})", false},
        {R"({"highScores":[["draft",1]]})", false},
        {R"({"lastSaveDeviceName":false})", false},
        // integers
        {R"({"themeIndex":6.0,"lastShownReviewCardCount":-0.0,"lastShownReviewTeamCount":1e2})",
         true},
        {R"({"themeIndex":2147483647,"lastShownReviewCardCount":-2147483648})", true},
        {R"({"themeIndex":0.5e1,"lastShownReviewCardCount":1E+2,"lastShownReviewTeamCount":1e-400})",
         true},
        {R"({"customizedCards":[{"id":9223372036854775807,"cardId":-9223372036854775808}]})", true},
        {R"({"customizedCards":[{"id":-9223372036854775809}]})", true},  // a double: -2^63
        {R"({"customizedCards":[{"id":-9.223372036854775808e18}]})", true},
        {R"({"customizedTeams":[{"customizedCardId10":-0,"fieldIndex":-2147483648.0}]})", true},
        {R"({"themeIndex":2147483648})", false},
        {R"({"themeIndex":-2147483649})", false},
        {R"({"themeIndex":1.5})", false},
        {R"({"themeIndex":5e-324})", false},
        {R"({"themeIndex":true})", false},
        {R"({"themeIndex":"1"})", false},
        {R"({"themeIndex":null})", false},
        {R"({"customizedCards":[{"id":9223372036854775808}]})", false},
        {R"({"customizedCards":[{"id":9.223372036854775807e18}]})", false},  // rounds to 2^63
        {R"({"customizedCards":[{"id":18446744073709551616}]})", false},
        {R"({"customizedTeams":[{"customizedCardId10":"1"}]})", false},
        {R"({"highScores":[{"Element1":"draft","Element2":1e19}]})", false},
        {R"({"highScores":[{"Element2":[1]}]})", false},
        // the save time
        {R"({"lastSaveTimeS":1700000000})", true},
        {R"({"lastSaveTimeS":18446744073709551615})", true},
        {R"({"lastSaveTimeS":123456789012345678901234567890})", true},
        {R"({"lastSaveTimeS":-0})", true},
        {R"({"lastSaveTimeS":-0.0})", true},
        {R"({"lastSaveTimeS":-1e-400})", true},
        {R"({"lastSaveTimeS":2.4703282292062328e-324})", true},
        {R"({"lastSaveTimeS":1.7976931348623157e308})", true},
        {R"({"lastSaveTimeS":1e309})", false},
        {R"({"lastSaveTimeS":"5.0"})", false},
        {R"({"lastSaveTimeS":null})", false},
    };
    for (const Case& c : cases)
        ExpectSameDecoding(c.text, c.accepted);
}

// The tree path keeps the last of duplicate keys, in objects at every level: an earlier copy
// only has to be well-formed JSON.
TEST(SavedDataCodecReading, TheLastOfDuplicateKeysWins) {
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {R"({"themeIndex":1,"themeIndex":2})", true},
        {R"({"themeIndex":"x","themeIndex":2})", true},
        {R"({"themeIndex":2,"themeIndex":"x"})", false},
        {R"({"themeIndex":"x","lastSaveTimeS":true,"themeIndex":2,"lastSaveTimeS":3})", true},
        {R"({"themeIndex":"x","lastSaveTimeS":true,"themeIndex":2})", false},
        {R"({"customizedCards":[{"id":"x"}],"customizedCards":[{"id":3}]})", true},
        {R"({"customizedCards":[{"id":3}],"customizedCards":null})", true},
        {R"({"customizedCards":[{"id":3}],"customizedCards":[{"id":[]}]})", false},
        {R"({"customizedCards":[{"name":1,"name":"A","name":null}]})", true},
        {R"({"customizedCards":[{"name":"A","name":1}]})", false},
        {R"({"customizedTeams":[{"name":"A","customizedCardId3":true,"customizedCardId3":7}]})",
         true},
        {R"({"highScores":[{"Element2":"x","Element1":"a","Element2":4}]})", true},
        {R"({"lastSaveDeviceName":"A","lastSaveDeviceName":null})", true},
        {R"({"unlockedAchievements":[1],"unlockedAchievements":["a"]})", true},
    };
    for (const Case& c : cases)
        ExpectSameDecoding(c.text, c.accepted);
}

TEST(SavedDataCodecReading, RefusalSaysWhichValueWasWrong) {
    try {
        Codec::Decode(R"({"customizedCards":[{},{"id":"7"}]})");
        FAIL() << "accepted a text id";
    } catch (const JsonError& error) {
        EXPECT_STREQ(error.what(),
                     "saved data: customizedCards: item 1: id: expected an integer, got string");
    }
}

TEST(SavedDataCodecInJsonAsync, SavedDataGoesThroughTheCodec) {
    const SavedData data = FullData();
    EXPECT_EQ(JsonAsync::Encode(data, true), ToJsonText(data, true));
    EXPECT_EQ(JsonAsync::Decode<SavedData>("\xEF\xBB\xBF" + ToJsonText(data, false)), data);
    EXPECT_EQ(JsonAsync::Decode<SavedData>(" \n"), std::nullopt);
    // Only the codec throws JsonError; the tree path would throw nlohmann's type_error.
    EXPECT_THROW(JsonAsync::Decode<SavedData>(R"({"themeIndex":true})"), JsonError);
}

}  // namespace
}  // namespace tollavex
