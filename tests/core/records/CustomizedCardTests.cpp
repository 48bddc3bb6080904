#include <gtest/gtest.h>

#include <string>

#include "core/records/CustomizedCard.h"
#include "storage/json/RecordJson.h"

namespace tollavex {
namespace {

TEST(CustomizedCardJson, NewCardWritesEveryDefaultInDeclarationOrder) {
    EXPECT_EQ(ToJsonText(CustomizedCard{}, false),
              R"({"id":0,"cardId":0,"chemestryStyleId":0,"name":"Name","overall":"99",)"
              R"("position":"ST","flagSpriteName":"France",)"
              R"("attrName0":"PAC","attrValue0":"99","attrName1":"SHO","attrValue1":"99",)"
              R"("attrName2":"PAS","attrValue2":"99","attrName3":"DRI","attrValue3":"99",)"
              R"("attrName4":"DEF","attrValue4":"99","attrName5":"PHY","attrValue5":"99"})");
}

TEST(CustomizedCardJson, MissingKeysKeepTheirDefaults) {
    const auto card = FromJsonText<CustomizedCard>(R"({"id":7,"name":"Zed","attrValue5":"41"})");

    CustomizedCard expected;
    expected.id = 7;
    expected.name = "Zed";
    expected.attrValue5 = "41";
    EXPECT_EQ(card, expected);
    EXPECT_EQ(card.position, "ST");
}

TEST(CustomizedCardJson, NullTextReadsAsNoneAndIsWrittenAsNull) {
    const auto card = FromJsonText<CustomizedCard>(R"({"name":null})");

    EXPECT_EQ(card.name, std::nullopt);
    EXPECT_NE(ToJsonText(card, false).find(R"("name":null,)"), std::string::npos);
}

TEST(CustomizedCardJson, EditedCardRoundTrips) {
    CustomizedCard card;
    card.id = -3;
    card.cardId = 9'000'000'000'000'000'000;
    card.chemestryStyleId = 12;
    card.name = "Éléonore \"Léo\" 李";
    card.overall = "";
    card.flagSpriteName = std::nullopt;
    card.attrValue3 = "100+";

    EXPECT_EQ(FromJsonText<CustomizedCard>(ToJsonText(card, true)), card);
}

TEST(CustomizedCardJson, WrongTypesFailDecoding) {
    const char* const cases[] = {
        R"({"name":5})",
        R"({"overall":99})",
        R"({"position":["ST"]})",
        R"({"id":"7"})",
        R"({"cardId":true})",
        R"({"chemestryStyleId":null})",
        R"({"id":1.5})",
        R"({"id":9223372036854775808})",
        R"(["not","an","object"])",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(FromJsonText<CustomizedCard>(text), nlohmann::json::exception);
    }
}

}  // namespace
}  // namespace tollavex
