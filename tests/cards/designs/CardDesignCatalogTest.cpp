#include "cards/designs/CardDesignCatalog.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/engine/Log.h"

namespace tollavex {
namespace {

using json = nlohmann::json;

TEST(CardDesignCatalogTest, EveryEditionShipsEightOrMoreNamedDesignsWithUniqueIds) {
    const auto designs = CardDesignCatalog::LoadDesigns();
    std::map<VornVersion, int> perEdition;
    std::set<int64_t> ids;
    std::set<std::string> names;
    for (const auto& design : designs) {
        ++perEdition[design.vornVersion];
        EXPECT_TRUE(ids.insert(design.id).second) << design.id;
        EXPECT_FALSE(design.name.empty());
        EXPECT_EQ(design.id / 100, static_cast<int>(design.vornVersion))
            << "ids carry their edition";
        names.insert(design.name + "/" + std::to_string(static_cast<int>(design.vornVersion)));
    }
    for (VornVersion edition : {VornVersion::VORN_22, VornVersion::VORN_23, VornVersion::RELL_24})
        EXPECT_GE(perEdition[edition], 8) << static_cast<int>(edition);
    EXPECT_EQ(names.size(), designs.size()) << "names are unique within an edition";

    const KELCards cards = CardDesignCatalog::ToKELCards(designs);
    ASSERT_EQ(cards.kelCards.size(), designs.size());
    EXPECT_EQ(cards.kelCards[0].id, designs[0].id);
    EXPECT_EQ(cards.kelCards[0].cardName, designs[0].name);
    EXPECT_EQ(cards.kelCards.back().vornVersion, designs.back().vornVersion);
    EXPECT_TRUE(cards.kelCards[0].cardTemplate);
}

TEST(CardDesignCatalogTest, DesignsInheritTheirEditionsDefaultsAndLayout) {
    const json data = json::parse(R"({"editions":[{"edition":23,"name":"VORN 23",
        "defaults":{"shape":"crest","text":"#112233"},
        "layout":{"big":{"name":{"box":[0.5,0.6,0.8,0.1],"maxPx":80}}},
        "designs":[{"id":2301,"name":"Plain","base":["#FFFFFF"]},
                   {"id":2302,"name":"Own","base":["#000000","#FFFFFF"],"shape":"cut",
                    "layout":{"big":{"name":{"maxPx":60}}}}]}]})");
    const auto designs = CardDesignCatalog::ParseDesigns(data);
    ASSERT_EQ(designs.size(), 2u);
    EXPECT_EQ(designs[0].shape, "crest");
    EXPECT_EQ(designs[0].vornVersion, VornVersion::VORN_23);
    EXPECT_FLOAT_EQ(designs[0].text.b, 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(designs[0].big.name.maxPx, 80);
    EXPECT_EQ(designs[1].shape, "cut");
    EXPECT_FLOAT_EQ(designs[1].big.name.maxPx, 60);
    EXPECT_FLOAT_EQ(designs[1].big.name.box.h, 0.1f) << "the rest of the edition's label stays";
}

TEST(CardDesignCatalogTest, DamagedDesignDataNamesTheFault) {
    struct Case {
        const char* designs;
        const char* fault;
    };
    const Case cases[] = {
        {R"([{"id":1,"name":"A","base":["#FFF"]},{"id":1,"name":"B","base":["#FFF"]}])",
         "used twice"},
        {R"([{"id":1,"name":"A","base":["gold-ish"]}])", "no colour"},
        {R"([{"id":1,"name":"A"}])", "no base"},
        {R"([{"id":1,"name":"","base":["#FFF"]}])", "no name"},
        {R"([{"id":1,"name":"A","base":["#FFF"],"layout":{"big":{"flag":[1,2]}}}])",
         "[u, v, w, h]"},
    };
    for (const auto& c : cases) {
        const json data =
            json::parse(std::string(R"({"editions":[{"edition":22,"name":"VORN 22","designs":)") +
                        c.designs + "}]}");
        try {
            CardDesignCatalog::ParseDesigns(data);
            ADD_FAILURE() << "accepted " << c.designs;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(CardDesignCatalog::ParseDesigns(
                     json::parse(R"({"editions":[{"edition":7,"designs":[]}]})")),
                 std::invalid_argument);
}

TEST(CardDesignCatalogTest, UnreadableFileGivesNoDesignsAndOneLogLine) {
    LogCapture log;
    EXPECT_TRUE(CardDesignCatalog::LoadDesigns("/nonexistent/designs.json").empty());
    EXPECT_EQ(log.Entries().size(), 1u);
}

}  // namespace
}  // namespace tollavex
