#include "draft/game/DraftDeal.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "cards/renderer/CustomizedCardUtils.h"
#include "core/utils/ListUtils.h"
#include "teams/rating/TeamStrength.h"

namespace tollavex {

namespace {

// The tables hold a player once an edition, under one id: once dealt, none of his rows may
// be dealt again. A row without an id is only itself.
bool SamePlayer(const VornPlayer& a, const VornPlayer& b) {
    return &a == &b || (!a.id.empty() && a.id == b.id);
}

void TakeOut(VornPlayerList& players, const VornPlayer& player) {
    std::erase_if(players, [&](const VornPlayer& entry) { return SamePlayer(entry, player); });
}

size_t DistinctPlayers(const VornPlayerList& players) {
    std::unordered_set<std::string_view> ids;
    size_t withoutId = 0;
    for (const VornPlayer& player : players) {
        if (player.id.empty())
            ++withoutId;
        else
            ids.insert(player.id);
    }
    return ids.size() + withoutId;
}

// Takes a uniformly drawn row out of `players`, with the player's other rows.
const VornPlayer& TakeRandom(VornPlayerList& players) {
    const VornPlayer& player = players[ListUtils::RandomIndex(players.size())];
    TakeOut(players, player);
    return player;
}

// The `count` best-rated players of `pool` by overall, the earlier on equal ratings; a rating
// that is no number counts as the lowest. Each rating is read once: pools hold tens of
// thousands of players and this runs while the scene opens.
VornPlayerList Best(const VornPlayerList& pool, size_t count) {
    std::vector<std::pair<int, size_t>> ranked;
    ranked.reserve(pool.size());
    for (size_t i = 0; i < pool.size(); ++i)
        ranked.emplace_back(
            TeamStrengthUtils::ParseOverall(std::string(pool[i].get().overall)).value_or(-1), i);
    count = std::min(count, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(count),
                      ranked.end(), [](const auto& a, const auto& b) {
                          return a.first != b.first ? a.first > b.first : a.second < b.second;
                      });
    VornPlayerList best;
    for (size_t i = 0; i < count; ++i)
        best.push_back(pool[ranked[i].second]);
    return best;
}

// Painting a design's art is most of a card's render, and only the last few designs' art is
// kept: the cards from `from` on are rendered design by design, in the order their designs
// first come.
void GroupByDesign(DraftDeal& deal, size_t from) {
    std::vector<int64_t> designOrder;
    for (size_t i = from; i < deal.cards.size(); ++i)
        if (std::find(designOrder.begin(), designOrder.end(), deal.cards[i].cardId) ==
            designOrder.end())
            designOrder.push_back(deal.cards[i].cardId);
    std::vector<size_t> order;
    for (int64_t design : designOrder)
        for (size_t i = from; i < deal.cards.size(); ++i)
            if (deal.cards[i].cardId == design)
                order.push_back(i);
    std::vector<CustomizedCard> cards(deal.cards.begin(), deal.cards.begin() + from);
    std::vector<VornPlayer> players(deal.players.begin(), deal.players.begin() + from);
    for (size_t i : order) {
        cards.push_back(std::move(deal.cards[i]));
        players.push_back(std::move(deal.players[i]));
    }
    deal.cards = std::move(cards);
    deal.players = std::move(players);
}

}  // namespace

DraftDealer::Quotas DraftDealer::Share(size_t poolSize, const Counts& counts) {
    Quotas quotas;
    quotas.holders.assign(counts.holders, 0);
    size_t left = poolSize;
    bool gave = true;
    while (left > 0 && gave) {
        gave = false;
        for (int& quota : quotas.holders)
            if (left > 0 && quota < counts.optionsPerHolder) {
                ++quota;
                --left;
                gave = true;
            }
        if (left > 0 && quotas.captain < counts.captainOptions) {
            ++quotas.captain;
            --left;
            gave = true;
        }
    }
    return quotas;
}

std::vector<VornCoach> DraftDealer::DrawCoaches(const std::vector<VornCoach>& coaches, int count) {
    std::vector<size_t> left(coaches.size());
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = i;
    std::vector<VornCoach> drawn;
    while (static_cast<int>(drawn.size()) < count && !left.empty()) {
        const size_t pick = ListUtils::RandomIndex(left.size());
        drawn.push_back(coaches[left[pick]]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return drawn;
}

CustomizedCard DraftDealer::DressPlayer(const VornPlayer& player, const KELCards& designs,
                                        const KELChemestryStyles& styles) {
    const std::vector<KELCard>& allDesigns = designs.kelCards;
    const std::vector<KELChemestryStyle>& allStyles = styles.kelChemestryStyles;
    const int64_t cardId =
        allDesigns.empty() ? 0 : allDesigns[ListUtils::RandomIndex(allDesigns.size())].id;
    const int64_t styleId =
        allStyles.empty() ? 0 : allStyles[ListUtils::RandomIndex(allStyles.size())].id;
    CustomizedCard card;
    CustomizedCardUtils::Bind(card, player, cardId, styleId);
    return card;
}

DraftDeal DraftDealer::Deal(VornPlayerList& pool, const Counts& counts, const KELCards& designs,
                            const KELChemestryStyles& styles) {
    const Quotas quotas = Share(DistinctPlayers(pool), counts);
    // A tenth of the whole pool, and never fewer than the captain's options.
    const size_t bestTenth =
        std::max<size_t>(static_cast<size_t>(counts.captainOptions), (pool.size() + 9) / 10);
    DraftDeal deal;
    deal.holderOptions.resize(counts.holders);
    auto dealHolder = [&](size_t holder) {
        for (int k = 0; k < quotas.holders[holder] && !pool.empty(); ++k) {
            const VornPlayer& player = TakeRandom(pool);
            CustomizedCard card = DressPlayer(player, designs, styles);
            deal.holderOptions[holder].push_back(card);
            deal.cards.push_back(std::move(card));
            deal.players.push_back(player);
        }
    };
    if (counts.holders > 0)
        dealHolder(0);
    if (quotas.captain > 0) {
        VornPlayerList candidates = Best(pool, bestTenth);
        for (int k = 0; k < quotas.captain && !candidates.empty(); ++k) {
            const VornPlayer& captain = TakeRandom(candidates);
            TakeOut(pool, captain);
            CustomizedCard card = DressPlayer(captain, designs, styles);
            deal.captainOptions.push_back(card);
            deal.cards.push_back(std::move(card));
            deal.players.push_back(captain);
        }
    }
    const size_t firstNeeded = deal.cards.size();
    for (size_t holder = 1; holder < counts.holders; ++holder)
        dealHolder(holder);
    GroupByDesign(deal, firstNeeded);
    return deal;
}

}  // namespace tollavex
