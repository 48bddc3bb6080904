#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/records/SavedData.h"
#include "core/records/SavedDataCodec.h"
#include "core/records/StoredText.h"
#include "platform/engine/Log.h"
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

// How the codec reads a text, next to the tree path.
enum class Reading {
    Same,        // both read it, to the same record, and the codec changed nothing
    Changed,     // the codec reads what it can and lists what it changed or left out
    Unreadable,  // not JSON, or not an object: both refuse it
};

// `expected` pins down which, so a case cannot pass for a reason nobody meant. Where the tree
// path reads a text the codec changes (a key given twice), both still read the same record;
// long texts, which the codec cuts, are tested on their own.
void ExpectDecoding(const std::string& text, Reading expected) {
    SCOPED_TRACE(text.size() > 300 ? text.substr(0, 300) + "..." : text);
    std::optional<SavedData> reference;
    try {
        reference = FromJsonText<SavedData>(text);
    } catch (const nlohmann::json::exception&) {
    }
    if (expected == Reading::Unreadable) {
        EXPECT_FALSE(reference) << "the fixture is wrong";
        EXPECT_THROW(Codec::DecodeWithChanges(text), JsonError);
        return;
    }
    if (expected == Reading::Same) {
        ASSERT_TRUE(reference) << "the fixture is wrong";
    }
    const SavedDataReading reading = Codec::DecodeWithChanges(text);
    EXPECT_EQ(reading.changes.empty(), expected == Reading::Same)
        << (reading.changes.empty() ? std::string("no changes") : reading.changes.front());
    if (reference) {
        EXPECT_TRUE(SameStoredData(reading.data, *reference))
            << "codec: " << ToJsonText(reading.data, false)
            << "\nreference: " << ToJsonText(*reference, false);
    }
    // What the codec read is written and read back as it is, with nothing more to change.
    const SavedDataReading again = Codec::DecodeWithChanges(Codec::Encode(reading.data, false));
    EXPECT_TRUE(again.changes.empty());
    EXPECT_TRUE(SameStoredData(again.data, reading.data));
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

TEST(SavedDataCodecWriting, TextThatIsNotUtf8IsWrittenWithReplacementsAsInTheTreePath) {
    for (const char* name : {"\xC3", "ok\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        SCOPED_TRACE(name);
        const SavedData data = WithCardNames({name, "Ana"});
        LogCapture log;
        const std::string text = Codec::Encode(data, true);
        EXPECT_EQ(text, ToJsonText(data, true));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "not UTF-8"));
        // The other card is saved as it was.
        const SavedDataReading reading = Codec::DecodeWithChanges(text);
        EXPECT_EQ(reading.data.customizedCards->at(1).name, "Ana");
        EXPECT_TRUE(reading.changes.empty());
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
        ExpectDecoding(ToJsonText(data, true), Reading::Same);
        ExpectDecoding(ToJsonText(data, false), Reading::Same);
    }
}

TEST(SavedDataCodecReading, ReadsHandWrittenTextsFieldByField) {
    using enum Reading;
    struct Case {
        std::string text;
        Reading reading;
    };
    const Case cases[] = {
        // shape and white space
        {"{}", Same},
        {" \t\r\n{ }\n", Same},
        {"\xEF\xBB\xBF{\"themeIndex\":1}", Same},
        {"{\"themeIndex\":1} \0 after a NUL"s, Same},
        {R"({"futureFlag":{"a":[1,{"b":null}],"c":"d"},"themeIndex":1,"x":[[[]]]})", Same},
        {R"({"customizedCards":[{"id":5,"glow":{"gold":[true]}}]})", Same},
        {R"({"\u0074hemeIndex":4,"lastSaveDeviceName":"caf\u00e9 \ud83d\ude00"})", Same},
        {R"({"themeIndex ":4,"ThemeIndex":5,"themeIndex\u0000":6})", Same},
        {"", Unreadable},
        {"null", Unreadable},
        {"[]", Unreadable},
        {"5", Unreadable},
        {R"("text")", Unreadable},
        {R"({"themeIndex":1)", Unreadable},
        {R"({"themeIndex":1,})", Unreadable},
        {R"({"themeIndex":1} {})", Unreadable},
        {R"({"x":1e999,"themeIndex":1})", Unreadable},
        {R"({"x":"\ud800","themeIndex":1})", Unreadable},
        {R"({"customizedCards":[{"id":[}]})", Unreadable},
        {"{\"customizedCards\":[{\"name\":\"bad \xC3(\"}]}", Unreadable},  // the file door mends
        // texts and lists
        {R"({"unlockedAchievements":[null,"a",""],"highScores":[{"Element1":null}]})", Same},
        {R"({"customizedCards":null,"customizedTeams":null,"lastSaveDeviceName":null})", Same},
        {R"({"customizedCards":[{"name":null,"overall":"","position":"GK"}]})", Same},
        {R"({"customizedCards":{}})", Changed},
        {R"({"customizedCards":[null]})", Changed},
        {R"({"customizedCards":[1]})", Changed},
        {R"({"customizedCards":[{"name":5}]})", Changed},
        {R"({"customizedTeams":[{"name":["x"]}]})", Changed},
        {R"({"unlockedAchievements":"a"})", Changed},
        {R"({"unlockedAchievements":[[]]})", Changed},
        {R"({"highScores":[["draft",1]]})", Changed},
        {R"({"lastSaveDeviceName":false})", Changed},
        {"{\"lastSaveDeviceName\":\"" + std::string(256, 'x') + "\"}", Same},
        // integers
        {R"({"themeIndex":6.0,"lastShownReviewCardCount":-0.0,"lastShownReviewTeamCount":1e2})",
         Same},
        {R"({"themeIndex":2147483647,"lastShownReviewCardCount":-2147483648})", Same},
        {R"({"themeIndex":0.5e1,"lastShownReviewCardCount":1E+2,"lastShownReviewTeamCount":1e-400})",
         Same},
        {R"({"customizedCards":[{"id":9223372036854775807,"cardId":-9223372036854775808}]})", Same},
        {R"({"customizedCards":[{"id":-9223372036854775809}]})", Same},  // a double: -2^63
        {R"({"customizedCards":[{"id":-9.223372036854775808e18}]})", Same},
        {R"({"customizedTeams":[{"customizedCardId10":-0,"fieldIndex":-2147483648.0}]})", Same},
        {R"({"themeIndex":2147483648})", Changed},
        {R"({"themeIndex":-2147483649})", Changed},
        {R"({"themeIndex":1.5})", Changed},
        {R"({"themeIndex":5e-324})", Changed},
        {R"({"themeIndex":true})", Changed},
        {R"({"themeIndex":"1"})", Changed},
        {R"({"themeIndex":null})", Changed},
        {R"({"customizedCards":[{"id":9223372036854775808}]})", Changed},
        {R"({"customizedCards":[{"id":9.223372036854775807e18}]})", Changed},  // rounds to 2^63
        {R"({"customizedCards":[{"id":18446744073709551616}]})", Changed},
        {R"({"customizedTeams":[{"customizedCardId10":"1"}]})", Changed},
        {R"({"highScores":[{"Element1":"draft","Element2":1e19}]})", Changed},
        {R"({"highScores":[{"Element2":[1]}]})", Changed},
        // the save time
        {R"({"lastSaveTimeS":1700000000})", Same},
        {R"({"lastSaveTimeS":18446744073709551615})", Same},
        {R"({"lastSaveTimeS":123456789012345678901234567890})", Same},
        {R"({"lastSaveTimeS":-0})", Same},
        {R"({"lastSaveTimeS":-0.0})", Same},
        {R"({"lastSaveTimeS":-1e-400})", Same},
        {R"({"lastSaveTimeS":2.4703282292062328e-324})", Same},
        {R"({"lastSaveTimeS":1.7976931348623157e308})", Same},
        {R"({"lastSaveTimeS":1e309})", Unreadable},
        {R"({"lastSaveTimeS":"5.0"})", Changed},
        {R"({"lastSaveTimeS":null})", Changed},
    };
    for (const Case& c : cases)
        ExpectDecoding(c.text, c.reading);
}

// The last of duplicate keys wins, as in the tree path, in objects at every level; the codec
// notes the key, since an earlier copy is lost at the next save.
TEST(SavedDataCodecReading, TheLastOfDuplicateKeysWinsAndIsNoted) {
    const char* const cases[] = {
        R"({"themeIndex":1,"themeIndex":2})",
        R"({"themeIndex":"x","themeIndex":2})",
        R"({"themeIndex":2,"themeIndex":"x"})",
        R"({"themeIndex":"x","lastSaveTimeS":true,"themeIndex":2,"lastSaveTimeS":3})",
        R"({"customizedCards":[{"id":"x"}],"customizedCards":[{"id":3}]})",
        R"({"customizedCards":[{"id":1},{"id":2},{"id":3}],"customizedCards":[]})",
        R"({"customizedCards":[{"id":3}],"customizedCards":null})",
        R"({"customizedCards":[{"id":3}],"customizedCards":[{"id":[]}]})",
        R"({"customizedCards":[{"name":1,"name":"A","name":null}]})",
        R"({"customizedCards":[{"name":"A","name":1}]})",
        R"({"customizedTeams":[{"name":"A","customizedCardId3":true,"customizedCardId3":7}]})",
        R"({"highScores":[{"Element2":"x","Element1":"a","Element2":4}]})",
        R"({"lastSaveDeviceName":"A","lastSaveDeviceName":null})",
        R"({"unlockedAchievements":[1],"unlockedAchievements":["a"]})",
    };
    for (const char* text : cases)
        ExpectDecoding(text, Reading::Changed);
}

TEST(SavedDataCodecReading, KeepsWhatCanBeReadAndSaysWhatChanged) {
    const SavedDataReading reading = Codec::DecodeWithChanges(
        R"({"customizedCards":[{"id":1,"name":"Ana"},7,{"id":"3","overall":99,"position":"GK"}],)"
        R"("themeIndex":"dark","lastShownReviewCardCount":4})");
    ASSERT_TRUE(reading.data.customizedCards);
    const auto& cards = *reading.data.customizedCards;
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].name, "Ana");
    // A field that cannot be read keeps its default; the rest of the card is read.
    EXPECT_EQ(cards[1].id, 0);
    EXPECT_EQ(cards[1].overall, "99");
    EXPECT_EQ(cards[1].position, "GK");
    EXPECT_EQ(reading.data.ThemeIndex(), 0);
    EXPECT_EQ(reading.data.lastShownReviewCardCount, 4);
    EXPECT_EQ(reading.changes,
              (std::vector<std::string>{
                  "customizedCards[1]: expected an object, got number; not read",
                  "customizedCards[2].id: expected an integer, got string; not read",
                  "customizedCards[2].overall: a number where a text belongs; read as its text",
                  "themeIndex: expected an integer, got string; not read",
              }));
}

TEST(SavedDataCodecReading, LongTextsAreCutAtACharacterBoundary) {
    std::string name;
    for (int i = 0; i < 300; ++i)
        name += "é";
    const SavedDataReading reading =
        Codec::DecodeWithChanges(R"({"customizedCards":[{"name":")" + name + R"("}]})");
    const std::string cut = reading.data.customizedCards->front().name.value();
    EXPECT_EQ(cut, name.substr(0, 2 * MAX_TEXT_CHARACTERS));
    EXPECT_EQ(reading.changes,
              std::vector<std::string>{"customizedCards[0].name: 300 characters, cut to 256"});
}

TEST(SavedDataCodecInJsonAsync, SavedDataGoesThroughTheCodec) {
    const SavedData data = FullData();
    EXPECT_EQ(JsonAsync::Encode(data, true), ToJsonText(data, true));
    EXPECT_EQ(JsonAsync::Decode<SavedData>("\xEF\xBB\xBF" + ToJsonText(data, false)), data);
    EXPECT_EQ(JsonAsync::Decode<SavedData>(" \n"), std::nullopt);
    // The tree path would refuse the whole file; the codec logs the field it could not read.
    LogCapture log;
    EXPECT_EQ(JsonAsync::Decode<SavedData>(R"({"themeIndex":true,"lastShownReviewTeamCount":2})")
                  ->lastShownReviewTeamCount,
              2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "themeIndex: expected an integer"));
    EXPECT_THROW(JsonAsync::Decode<SavedData>("[]"), JsonError);
}

}  // namespace
}  // namespace tollavex
