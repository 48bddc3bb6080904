#include "teams/formations/FormationCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace tollavex {
namespace {

constexpr size_t SLOTS = 11;
// Card holders closer than this would cover each other on the board.
constexpr float MIN_SLOT_DISTANCE = 1.5f;

// The outfield players a label counts: "4-2-3-1" → 10.
int OutfieldCount(const std::string& label) {
    int count = 0;
    for (char c : label)
        if (c >= '0' && c <= '9')
            count += c - '0';
    return count;
}

class ShippedFormations : public ::testing::Test {
  protected:
    static const FormationCatalog& Catalog() {
        static const FormationCatalog shipped = FormationCatalog::LoadShipped();
        return shipped;
    }
    const FormationCatalog& catalog = Catalog();
};

TEST_F(ShippedFormations, TheCommonFormationsAreThereWithUniqueIds) {
    EXPECT_TRUE(catalog.errors.empty()) << catalog.errors.front();
    std::set<std::string> labels;
    std::set<int64_t> formationIds, slotIds;
    for (const FormationData& formation : catalog.formations) {
        EXPECT_TRUE(labels.insert(formation.label).second) << formation.label << " twice";
        EXPECT_TRUE(formationIds.insert(formation.id).second) << "formation id " << formation.id;
        for (const FormationSlotData& slot : formation.slots)
            EXPECT_TRUE(slotIds.insert(slot.id).second) << "slot id " << slot.id;
    }
    for (const char* label : {"4-4-2", "4-3-3", "4-2-3-1", "4-1-2-1-2", "4-3-2-1", "4-4-1-1",
                              "4-5-1", "3-5-2", "3-4-3", "5-3-2", "5-4-1", "4-2-2-2"})
        EXPECT_TRUE(labels.count(label)) << label;
    const FormationData* standard = catalog.Find(catalog.defaultTacticId);
    ASSERT_NE(standard, nullptr);
    EXPECT_TRUE(standard->label == "4-4-2" || standard->label == "4-3-3") << standard->label;
}

TEST_F(ShippedFormations, ThePitchFitsAPortraitScreenAtOneHundredPixelsAUnit) {
    EXPECT_GT(catalog.pitchWidth, 0);
    EXPECT_LE(catalog.pitchWidth * 100, 1080.5f);
    EXPECT_LE(catalog.pitchHeight * 100, 1920.5f);
    EXPECT_GT(catalog.pitchHeight, catalog.pitchWidth);
}

TEST_F(ShippedFormations, ElevenSlotsInsideThePitchGoalkeeperFirstAndNoneOnAnother) {
    for (const FormationData& formation : catalog.formations) {
        SCOPED_TRACE(formation.label);
        ASSERT_EQ(formation.slots.size(), SLOTS);
        EXPECT_EQ(OutfieldCount(formation.label), 10) << "the label counts the outfield";
        const FormationSlotData& keeper = formation.slots.front();
        EXPECT_EQ(keeper.role, "GK");
        for (size_t i = 0; i < SLOTS; ++i) {
            const FormationSlotData& slot = formation.slots[i];
            EXPECT_LE(std::abs(slot.x), catalog.pitchWidth / 2) << slot.role;
            EXPECT_LE(std::abs(slot.y), catalog.pitchHeight / 2) << slot.role;
            if (i > 0) {
                EXPECT_GT(slot.y, keeper.y + 1) << slot.role << " behind the goalkeeper";
            }
            for (size_t j = i + 1; j < SLOTS; ++j) {
                const FormationSlotData& other = formation.slots[j];
                EXPECT_GE(std::hypot(slot.x - other.x, slot.y - other.y), MIN_SLOT_DISTANCE)
                    << slot.role << " and " << other.role;
            }
        }
        // Attack at the top: the most advanced player is in front of the half-way line.
        const auto front = std::max_element(formation.slots.begin(), formation.slots.end(),
                                            [](const auto& a, const auto& b) { return a.y < b.y; });
        EXPECT_GT(front->y, catalog.pitchHeight / 4);
    }
}

TEST(FormationCatalogParse, FaultsAreNamedAndTheRestIsKept) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;  // fragment of the one error line; none for a clean file
        size_t formations;
        size_t firstSlots;
    };
    const Case cases[] = {
        {"clean",
         R"({"pitch":{"width":10,"height":14},"defaultTacticId":5,
             "formations":[{"id":5,"label":"1-0","slots":[{"id":51,"role":"GK","x":0,"y":-6}]}]})",
         nullptr, 1, 1},
        {"not JSON", "[1, 2", "is no valid JSON", 0, 0},
        {"no pitch", R"({"defaultTacticId":5,"formations":[]})", "no pitch width and height", 0, 0},
        {"no default", R"({"pitch":{"width":10,"height":14},"formations":[]})",
         "no defaultTacticId", 0, 0},
        {"formation without id is left out",
         R"({"pitch":{"width":10,"height":14},"defaultTacticId":5,
             "formations":[{"label":"4-4-2","slots":[]},{"id":5,"label":"4-3-3","slots":[]}]})",
         "formation 0 has no positive integer id", 1, 0},
        {"slot without position is left out",
         R"({"pitch":{"width":10,"height":14},"defaultTacticId":5,
             "formations":[{"id":5,"label":"4-3-3","slots":[{"id":51,"x":0},{"id":52,"x":0,"y":1}]}]})",
         "(4-3-3) slot 0 has no positive integer id or no x and y", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const FormationCatalog catalog = FormationCatalog::Parse(c.text, "formations.json");
        ASSERT_EQ(catalog.formations.size(), c.formations);
        if (c.formations > 0) {
            EXPECT_EQ(catalog.formations[0].slots.size(), c.firstSlots);
        }
        if (!c.error) {
            EXPECT_TRUE(catalog.errors.empty()) << catalog.errors.front();
            continue;
        }
        ASSERT_EQ(catalog.errors.size(), 1u) << catalog.errors.front();
        EXPECT_NE(catalog.errors[0].find(c.error), std::string::npos) << catalog.errors[0];
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    }
}

}  // namespace
}  // namespace tollavex
