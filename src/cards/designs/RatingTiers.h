#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/records/KELCard.h"

namespace tollavex {

// One tier of the common designs: the lowest rating that earns it and its designs of every
// edition, plain and rare.
struct RatingTier {
    std::string name;
    int minOverall = 0;
    std::vector<int64_t> designs;
    std::vector<int64_t> rareDesigns;
};

// The rating thresholds of the common designs (bronze, silver, gold and their rare forms), from
// the "ratingTiers" section of the design data. The card editor uses them to dress a real
// player in the tier his rating earns; special designs are in no tier and stay as chosen.
class RatingTiers {
  public:
    RatingTiers() = default;
    // Throws nlohmann::json::exception or std::invalid_argument, naming the fault. A file
    // without the section has no tiers.
    static RatingTiers Parse(const nlohmann::json& designData);
    // The shipped design data; no tiers, with one log line, when it cannot be read.
    static RatingTiers Load();
    static RatingTiers Load(const std::string& path);

    const std::vector<RatingTier>& Tiers() const { return tiers; }

    // The design of `editionDesigns` a card on `currentDesignId` moves to for a player rated
    // `overall`: the same form (plain or rare) of the highest tier the rating reaches. None
    // when the current design is in no tier, the rating is no number, or the edition has no
    // design of that tier.
    std::optional<int64_t> DesignForRating(int64_t currentDesignId, std::string_view overall,
                                           const std::vector<KELCard>& editionDesigns) const;

  private:
    std::vector<RatingTier> tiers;  // lowest threshold first
};

}  // namespace tollavex
