#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/records/CustomizedTeam.h"
#include "storage/json/RecordJson.h"

namespace tollavex {
namespace {

TEST(CustomizedTeamJson, WritesElevenSeparateCardKeysInSlotOrder) {
    CustomizedTeam team;
    team.id = 4;
    team.tacticId = 2;
    team.SetCustomizedCardId(0, 100);
    team.SetCustomizedCardId(10, 110);
    team.fieldIndex = 3;

    EXPECT_EQ(ToJsonText(team, false),
              R"({"id":4,"tacticId":2,"name":null,"customizedCardId0":100,)"
              R"("customizedCardId1":0,"customizedCardId2":0,"customizedCardId3":0,)"
              R"("customizedCardId4":0,"customizedCardId5":0,"customizedCardId6":0,)"
              R"("customizedCardId7":0,"customizedCardId8":0,"customizedCardId9":0,)"
              R"("customizedCardId10":110,"fieldIndex":3})");
}

TEST(CustomizedTeamJson, ReadsEachSlotFromItsOwnKey) {
    const auto team = FromJsonText<CustomizedTeam>(
        R"({"name":"Blues","customizedCardId1":11,"customizedCardId10":20,"extra":1})");

    EXPECT_EQ(team.name, "Blues");
    EXPECT_EQ(team.GetCustomizedCardId(0), 0);
    EXPECT_EQ(team.GetCustomizedCardId(1), 11);
    EXPECT_EQ(team.GetCustomizedCardId(10), 20);
    EXPECT_EQ(FromJsonText<CustomizedTeam>(ToJsonText(team, true)), team);
}

TEST(CustomizedTeamSlots, SlotOutsideTheElevenThrows) {
    CustomizedTeam team;
    EXPECT_THROW(team.GetCustomizedCardId(11), std::out_of_range);
    EXPECT_THROW(team.SetCustomizedCardId(11, 1), std::out_of_range);
}

// fieldIndex is 32-bit: a larger value must not be cut down silently.
TEST(CustomizedTeamJson, FieldIndexReadsOnlyValuesThatFit) {
    struct Case {
        const char* text;
        std::optional<int32_t> expected;  // none: decoding fails
    };
    const Case cases[] = {
        {R"({"fieldIndex":-2147483648})", std::numeric_limits<int32_t>::min()},
        {R"({"fieldIndex":2147483647})", std::numeric_limits<int32_t>::max()},
        {R"({"fieldIndex":6.0})", 6},
        {R"({"fieldIndex":2147483648})", std::nullopt},
        {R"({"fieldIndex":-2147483649})", std::nullopt},
        {R"({"fieldIndex":2.5})", std::nullopt},
        {R"({"fieldIndex":false})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.expected) {
            EXPECT_EQ(FromJsonText<CustomizedTeam>(c.text).fieldIndex, *c.expected);
        } else {
            EXPECT_THROW(FromJsonText<CustomizedTeam>(c.text), nlohmann::json::exception);
        }
    }
}

}  // namespace
}  // namespace tollavex
