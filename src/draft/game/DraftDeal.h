#pragma once

#include <cstddef>
#include <vector>

#include "core/data/DataController.h"
#include "core/records/CustomizedCard.h"
#include "core/records/KELCard.h"
#include "core/records/KELChemestryStyle.h"
#include "core/records/VornCoach.h"

namespace tollavex {

// The cards of one draft: each holder's options, the captain's options and every card in the
// order it was dealt, which is the order the card editor renders them in.
struct DraftDeal {
    // By holder, in the order the holders were given (the formation's slot order).
    std::vector<std::vector<CustomizedCard>> holderOptions;
    std::vector<CustomizedCard> captainOptions;
    // The first holder's options, then the captain's, then the other holders' grouped by
    // design: what the fan looks at first is drawn first, and each design's art is painted
    // once for the rest.
    std::vector<CustomizedCard> cards;
    // The player of each card of `cards`, by the same index.
    std::vector<VornPlayer> players;
};

// Deals a draft from a pool of real players. Every player dealt is taken out of the pool, so
// none is dealt twice; each card gets a design and a chemistry style of its own, drawn from
// every design and style there is. The draws come from the app's shared generator
// (ListUtils::RandomIndex), so a seeded run deals the same draft.
class DraftDealer {
  public:
    DraftDealer() = delete;

    struct Counts {
        size_t holders = 11;
        int optionsPerHolder = 5;
        int captainOptions = 5;
    };

    // How many cards each holder and the captain get. A pool that holds enough gives everyone
    // their full count; a smaller one is shared out one card at a time, holders in order and
    // then the captain, so every holder gets one while the pool lasts.
    struct Quotas {
        std::vector<int> holders;
        int captain = 0;
    };
    static Quotas Share(size_t poolSize, const Counts& counts);

    // Deals from `pool` (the draft's own copy) and takes the dealt players out of it, with their
    // rows of the other editions (a player is his id), and shares out by players, not rows. A
    // holder's options are any players of the pool; the captain's come from the best tenth of the
    // pool as it was before the deal, by overall rating, among those still in it.
    static DraftDeal Deal(VornPlayerList& pool, const Counts& counts, const KELCards& designs,
                          const KELChemestryStyles& styles);

    // `count` different coaches of `coaches` at random (all of them when there are fewer), in
    // the order drawn.
    static std::vector<VornCoach> DrawCoaches(const std::vector<VornCoach>& coaches, int count);

    // A card of `player` with a random design and chemistry style; none of either leaves 0.
    static CustomizedCard DressPlayer(const VornPlayer& player, const KELCards& designs,
                                      const KELChemestryStyles& styles);
};

}  // namespace tollavex
