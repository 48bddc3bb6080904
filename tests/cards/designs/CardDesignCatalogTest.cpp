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
        {R"([{"id":1,"name":"A","base":["#FFF"],"effects":[{"kind":"fog"}]}])",
         "design 1: kind 'fog' is none of the known (foil, aurora"},
        {R"([{"id":1,"name":"A","base":["#FFF"],"effects":[{"kind":"starfield","count":99999}]}])",
         "count must be 0 to 4000"},
        {R"([{"id":1,"name":"A","base":["#FFF"],"material":{"kind":"wood"}}])", "kind 'wood'"},
        {R"([{"id":1,"name":"A","base":["#FFF"],"shape":"round"}])", "shape 'round'"},
        {R"([{"id":1,"name":"A","base":["#FFF"],"layout":{"small":{"nameBand":"wave"}}}])",
         "nameBand 'wave'"},
        {R"([{"id":1,"name":"A","base":["#FFF"],"layout":{"big":{"attributeColumns":0}}}])",
         "attributeColumns must be 1 to 6"},
        {R"([{"id":1,"name":"A","base":["#FFF"],"layout":{"big":{"rules":[[0,1]]}}}])",
         "a rule needs [u0, v0, u1, v1]"},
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

// Within an edition, ids end in 01..06 for bronze, silver and gold and their rare forms, and
// from 07 on for the specials.
bool IsTier(const CardDesign& design) {
    return design.id % 100 <= 6;
}

std::set<std::string> EffectKinds(const CardDesign& design) {
    std::set<std::string> kinds;
    for (const CardEffect& effect : design.effects)
        kinds.insert(effect.kind);
    return kinds;
}

TEST(CardDesignCatalogTest, TiersWearTheirOwnMetalAndRareFormsAndSpecialsAddTheirOwnLight) {
    const auto designs = CardDesignCatalog::LoadDesigns();
    std::map<VornVersion, std::set<std::string>> materials;
    std::set<std::set<std::string>> specialLooks;
    std::set<std::string> specialKinds;
    for (size_t i = 0; i < designs.size(); ++i) {
        const CardDesign& design = designs[i];
        SCOPED_TRACE(design.name + " " + std::to_string(design.id));
        if (!IsTier(design)) {
            EXPECT_FALSE(design.effects.empty()) << "a special has an idea of its own";
            EXPECT_TRUE(specialLooks.insert(EffectKinds(design)).second)
                << "no two specials share their effects";
            specialKinds.merge(EffectKinds(design));
            continue;
        }
        const bool rare = design.id % 2 == 0;
        if (!rare) {
            EXPECT_NE(design.material.kind, "none");
            materials[design.vornVersion].insert(design.material.kind);
            continue;
        }
        // The rare form follows its plain one in the catalogue.
        ASSERT_GT(i, 0u);
        const CardDesign& plain = designs[i - 1];
        EXPECT_EQ(design.material.kind, plain.material.kind) << "the same metal";
        EXPECT_NE(design.pattern.kind, "none");
        EXPECT_GT(design.effects.size(), plain.effects.size()) << "more light than the plain one";
        EXPECT_GT(design.sheenAlpha, plain.sheenAlpha);
    }
    for (const auto& [edition, kinds] : materials)
        EXPECT_EQ(kinds.size(), 3u)
            << "bronze, silver and gold differ in edition " << static_cast<int>(edition);
    EXPECT_GE(specialKinds.size(), 4u);
}

TEST(CardDesignCatalogTest, EveryShippedDesignPassesTheArtChecks) {
    for (const auto& design : CardDesignCatalog::LoadDesigns())
        for (const std::string& problem : CardDesignCatalog::CheckDesign(design))
            ADD_FAILURE() << problem;
}

}  // namespace
}  // namespace tollavex
