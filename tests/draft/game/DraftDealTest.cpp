#include "draft/game/DraftDeal.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/utils/ListUtils.h"

namespace tollavex {
namespace {

// A pool of `count` players rated 40 + i, so the last ones are the best.
class DealFixture : public ::testing::Test {
  protected:
    void SetUp() override { ListUtils::SeedRandom(15); }

    VornPlayerList Pool(size_t count) {
        VornPlayerList pool;
        for (size_t i = 0; i < count; ++i) {
            VornPlayer& player = players.emplace_back();
            player.id = Keep(std::to_string(i));
            player.name = Keep("Player " + std::to_string(i));
            player.position = "CM";
            player.overall = Keep(std::to_string(40 + i % 60));
            pool.emplace_back(player);
        }
        return pool;
    }
    static KELCards Designs() {
        KELCards designs;
        for (int64_t id : {11, 12, 13})
            designs.kelCards.emplace_back().id = id;
        return designs;
    }
    static KELChemestryStyles Styles() {
        KELChemestryStyles styles;
        for (int64_t id : {21, 22})
            styles.kelChemestryStyles.emplace_back().id = id;
        return styles;
    }

    // A player's texts are views: the texts they point into live as long as the fixture.
    std::string_view Keep(std::string text) { return texts.emplace_back(std::move(text)); }

    std::deque<VornPlayer> players;  // stable addresses for the pool's references
    std::deque<std::string> texts;
};

std::set<std::string> Names(const std::vector<CustomizedCard>& cards) {
    std::set<std::string> names;
    for (const CustomizedCard& card : cards)
        names.insert(card.name.value_or(""));
    return names;
}

TEST_F(DealFixture, AFullPoolDealsFiveDifferentPlayersAHolderAndFiveCaptainsFromTheBest) {
    VornPlayerList pool = Pool(600);
    const DraftDeal deal = DraftDealer::Deal(pool, {}, Designs(), Styles());

    ASSERT_EQ(deal.holderOptions.size(), 11u);
    for (const auto& options : deal.holderOptions)
        EXPECT_EQ(options.size(), 5u);
    ASSERT_EQ(deal.captainOptions.size(), 5u);
    ASSERT_EQ(deal.cards.size(), 60u);
    EXPECT_EQ(deal.players.size(), 60u);
    EXPECT_EQ(Names(deal.cards).size(), 60u) << "no player is dealt twice";
    EXPECT_EQ(pool.size(), 540u) << "what was dealt left the draft's copy";

    // The first holder's options are drawn first, then the captain's.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(deal.cards[i].id, deal.holderOptions[0][i].id);
        EXPECT_EQ(deal.cards[5 + i].id, deal.captainOptions[i].id);
        EXPECT_EQ(deal.players[i].name, deal.cards[i].name);
    }
    // The other holders' cards come design by design, so each design's art is painted once.
    std::set<int64_t> finished;
    for (size_t i = 10; i < deal.cards.size(); ++i) {
        EXPECT_FALSE(finished.contains(deal.cards[i].cardId)) << i;
        if (i + 1 < deal.cards.size() && deal.cards[i + 1].cardId != deal.cards[i].cardId)
            finished.insert(deal.cards[i].cardId);
        EXPECT_EQ(deal.players[i].name, deal.cards[i].name) << i;
    }
    // The best tenth of 600 players rated 40..99 in tens: every captain is rated 90 or more.
    for (const CustomizedCard& captain : deal.captainOptions)
        EXPECT_GE(std::stoi(captain.overall.value_or("0")), 90) << *captain.name;

    std::set<int64_t> ids, designs, styles;
    for (const CustomizedCard& card : deal.cards) {
        ids.insert(card.id);
        designs.insert(card.cardId);
        styles.insert(card.chemestryStyleId);
    }
    EXPECT_EQ(ids.size(), 60u) << "every dealt card has an id of its own";
    EXPECT_EQ(designs, (std::set<int64_t>{11, 12, 13})) << "designs drawn from all of them";
    EXPECT_EQ(styles, (std::set<int64_t>{21, 22}));
}

TEST_F(DealFixture, ASeededGeneratorDealsTheSameDraft) {
    VornPlayerList first = Pool(200), second = Pool(200);
    ListUtils::SeedRandom(3);
    const DraftDeal a = DraftDealer::Deal(first, {}, Designs(), Styles());
    ListUtils::SeedRandom(3);
    const DraftDeal b = DraftDealer::Deal(second, {}, Designs(), Styles());
    ASSERT_EQ(a.cards.size(), b.cards.size());
    for (size_t i = 0; i < a.cards.size(); ++i) {
        EXPECT_EQ(a.cards[i].name, b.cards[i].name) << i;
        EXPECT_EQ(a.cards[i].cardId, b.cards[i].cardId) << i;
    }
}

TEST_F(DealFixture, ASmallPoolIsSharedOutSoEveryHolderGetsOneWhileItLasts) {
    struct Case {
        size_t pool;
        std::vector<int> holders;
        int captain;
    };
    const Case cases[] = {
        {0, std::vector<int>(11, 0), 0},
        {7, {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0}, 0},
        {11, std::vector<int>(11, 1), 0},
        {12, std::vector<int>(11, 1), 1},
        {25, {3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 2},
        {60, std::vector<int>(11, 5), 5},
        {61, std::vector<int>(11, 5), 5},
    };
    for (const Case& c : cases) {
        VornPlayerList pool = Pool(c.pool);
        const DraftDeal deal = DraftDealer::Deal(pool, {}, Designs(), Styles());
        std::vector<int> dealt;
        for (const auto& options : deal.holderOptions)
            dealt.push_back(static_cast<int>(options.size()));
        EXPECT_EQ(dealt, c.holders) << c.pool << " players";
        EXPECT_EQ(static_cast<int>(deal.captainOptions.size()), c.captain) << c.pool;
        EXPECT_EQ(Names(deal.cards).size(), deal.cards.size()) << c.pool;
        EXPECT_EQ(pool.size() + deal.cards.size(), c.pool) << c.pool;
    }
}

TEST_F(DealFixture, APlayerOfSeveralEditionsIsDealtOnce) {
    // Every player three times, as the tables hold one row an edition.
    auto editions = [&](size_t count) {
        VornPlayerList pool;
        for (size_t edition = 0; edition < 3; ++edition)
            for (size_t i = 0; i < count; ++i) {
                VornPlayer& player = players.emplace_back();
                player.id = Keep(std::to_string(i));
                player.name = Keep("Player " + std::to_string(i));
                player.overall = Keep(std::to_string(60 + edition));
                pool.emplace_back(player);
            }
        return pool;
    };
    for (size_t count : {size_t{70}, size_t{4}}) {
        VornPlayerList pool = editions(count);
        const DraftDeal deal = DraftDealer::Deal(pool, {}, Designs(), Styles());
        std::set<std::string> ids;
        for (const VornPlayer& player : deal.players)
            ids.emplace(player.id);
        EXPECT_EQ(ids.size(), deal.players.size()) << count;
        EXPECT_EQ(deal.cards.size(), std::min<size_t>(count, 60)) << count;
        EXPECT_EQ(pool.size(), 3 * (count - deal.cards.size())) << "every edition left" << count;
    }
}

TEST_F(DealFixture, CoachesAreDrawnWithoutRepeatsAndAllOfAShortTable) {
    const std::vector<VornCoach> coaches = {{"A", "Wales"}, {"B", "Spain"}, {"C", "Chile"},
                                            {"D", "Peru"},  {"E", "Iran"},  {"F", "Mali"}};
    const std::vector<VornCoach> five = DraftDealer::DrawCoaches(coaches, 5);
    std::set<std::string> names;
    for (const VornCoach& coach : five)
        names.insert(coach.name);
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(DraftDealer::DrawCoaches({coaches[0], coaches[1]}, 5).size(), 2u);
    EXPECT_TRUE(DraftDealer::DrawCoaches({}, 5).empty());
}

TEST_F(DealFixture, NoDesignsOrStylesLeaveTheCardsIdsAtZero) {
    VornPlayerList pool = Pool(1);
    const CustomizedCard card = DraftDealer::DressPlayer(pool[0], {}, {});
    EXPECT_EQ(card.cardId, 0);
    EXPECT_EQ(card.chemestryStyleId, 0);
    EXPECT_EQ(card.name, "Player 0");
    EXPECT_NE(card.id, 0);
}

}  // namespace
}  // namespace tollavex
