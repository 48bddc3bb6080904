#include "teams/rating/TeamStrength.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "teams/formations/FormationCatalog.h"

namespace tollavex {
namespace {

CustomizedCard Card(const std::string& position, const std::string& overall,
                    const std::string& flag) {
    CustomizedCard card;
    card.position = position;
    card.overall = overall;
    card.flagSpriteName = flag;
    return card;
}

// The shipped 4-3-3, every place filled by `fill(role)`, or left empty where it gives none.
std::vector<StrengthPlace> FourThreeThree(
    const std::function<std::optional<CustomizedCard>(const std::string&)>& fill) {
    const FormationCatalog catalog = FormationCatalog::LoadShipped();
    const FormationData* formation = catalog.Find(1002);
    EXPECT_NE(formation, nullptr);
    std::vector<StrengthPlace> places;
    for (const FormationSlotData& slot : formation->slots)
        places.push_back({fill(slot.role), slot.role, {slot.x, slot.y}});
    return places;
}

TEST(TeamStrength, RatingAndChemistryFollowTheCardsOnTheBoard) {
    struct Case {
        const char* what;
        std::function<std::optional<CustomizedCard>(const std::string&)> fill;
        std::optional<int> rating;
        int chemistry;
        int filled;
    };
    const Case cases[] = {
        {"an empty board", [](const std::string&) { return std::nullopt; }, std::nullopt, 0, 0},
        {"one nation in the right roles",
         [](const std::string& role) { return Card(role, "80", "wales"); }, 80, 100, 11},
        {"centre roles fit their left and right forms",
         [](const std::string& role) {
             const std::string plain = role == "LCB" || role == "RCB"   ? "CB"
                                       : role == "LCM" || role == "RCM" ? "CM"
                                                                        : role;
             return Card(plain, "80", "Wales");  // flags compare without case
         },
         80, 100, 11},
        {"a non-numeric overall counts for nothing in the rating",
         [](const std::string& role) {
             return Card(role,
                         role == "GK"   ? "top"
                         : role == "LB" ? "-80"
                         : role == "ST" ? " 91 "
                                        : "80",
                         "wales");
         },
         81, 100, 11},  // (8 × 80 + 91) / 9
        {"a goalkeeper card on the striker's place fits nowhere",
         [](const std::string& role) { return Card(role == "ST" ? "GK" : role, "80", "wales"); },
         80, 95, 11},
        {"the same line fits half: a winger up front, a holding midfielder in the centre",
         [](const std::string& role) {
             return Card(role == "ST" ? "LW" : role == "LCM" ? "CDM, CM" : role, "80", "wales");
         },
         80, 95, 11},
        {"nine cards of two nations",
         [](const std::string& role) -> std::optional<CustomizedCard> {
             if (role == "LW" || role == "RW")
                 return std::nullopt;
             return Card(role, "79", role == "GK" || role == "LB" ? "chile" : "wales");
         },
         79, 64, 9},
    };
    for (const Case& c : cases) {
        const TeamStrength strength = TeamStrengthUtils::Measure(FourThreeThree(c.fill));
        EXPECT_EQ(strength.rating, c.rating) << c.what;
        EXPECT_EQ(strength.chemistry, c.chemistry) << c.what;
        EXPECT_EQ(strength.filled, c.filled) << c.what;
    }
}

TEST(TeamStrength, TextsAsTheScreensShowThem) {
    TeamStrength strength{.rating = 84, .chemistry = 72, .filled = 9};
    EXPECT_EQ(strength.RatingText(), "Rating 84");
    EXPECT_EQ(strength.ChemistryText(), "Chemistry 72");
    EXPECT_EQ(strength.FilledText(), "9/11");
    EXPECT_FALSE(strength.IsFull());
    EXPECT_EQ(TeamStrength{}.RatingText(), "Rating \xE2\x80\x93");
    // Half up.
    CustomizedCard a = Card("ST", "84", ""), b = Card("ST", "85", "");
    EXPECT_EQ(TeamStrengthUtils::Measure({{a, "ST", {0, 0}}, {b, "ST", {1, 0}}}).rating, 85);
}

TEST(TeamStrength, EachPlaceLinksToItsTwoNearestCountedOnce) {
    // A row of four: the ends reach two places inward, so five links, the earlier on ties.
    const auto links = TeamStrengthUtils::NationLinks({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    EXPECT_EQ(links, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 2}, {2, 3}, {1, 3}}));
    EXPECT_EQ(TeamStrengthUtils::NationLinks({{0, 0}, {5, 5}}),
              (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(TeamStrengthUtils::LineOf("rcb"), PositionLine::DEFENCE);
    EXPECT_EQ(TeamStrengthUtils::LineOf("XX"), std::nullopt);
}

}  // namespace
}  // namespace tollavex
