/*
 * Reads the rating thresholds from the design data and picks the design a player's rating calls
 * for. Parse turns the JSON section into tiers sorted by threshold, and both Load forms go through
 * it. DesignForRating depends on that order: it walks the sorted tiers, keeps the last one
 * reached, then looks for one of its designs in the edition.
 */
#include "cards/designs/RatingTiers.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "cards/designs/CardDesignCatalog.h"
#include "platform/engine/Log.h"
#include "platform/services/AppPaths.h"

namespace tollavex {

namespace {

constexpr const char* SECTION = "ratingTiers";

bool Contains(const std::vector<int64_t>& ids, int64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The whole text must be a number: "87" gives 87, while "87a", " 87" and the empty text give none.
std::optional<int> ParseRating(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

}  // namespace

RatingTiers RatingTiers::Parse(const nlohmann::json& designData) {
    RatingTiers parsed;
    const auto section = designData.find(SECTION);
    if (section == designData.end())
        return parsed;
    if (!section->is_array())
        throw std::invalid_argument(std::string(SECTION) + " is not a list");
    for (const auto& entry : *section) {
        RatingTier tier;
        entry.at("name").get_to(tier.name);
        entry.at("minOverall").get_to(tier.minOverall);
        entry.at("designs").get_to(tier.designs);
        if (auto rare = entry.find("rareDesigns"); rare != entry.end())
            rare->get_to(tier.rareDesigns);
        parsed.tiers.push_back(std::move(tier));
    }
    // Stable, so tiers with equal thresholds keep their order in the file, and the later one wins
    // in DesignForRating.
    std::stable_sort(parsed.tiers.begin(), parsed.tiers.end(),
                     [](const auto& a, const auto& b) { return a.minOverall < b.minOverall; });
    return parsed;
}

RatingTiers RatingTiers::Load(const std::string& path) {
    // A file that cannot be opened leaves the text empty, which parse rejects, so it ends in the
    // same catch as malformed data.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    try {
        return Parse(nlohmann::json::parse(text.str()));
    } catch (const std::exception& error) {
        Log::Error("Rating tiers could not be read from " + path + ": " + error.what());
        return {};
    }
}

RatingTiers RatingTiers::Load() {
    return Load(AppPaths::ShippedAssetsPath() + "/" + CardDesignCatalog::DESIGNS_FILE);
}

std::optional<int64_t> RatingTiers::DesignForRating(
    int64_t currentDesignId, std::string_view overall,
    const std::vector<KELCard>& editionDesigns) const {
    const auto current = std::find_if(tiers.begin(), tiers.end(), [&](const RatingTier& tier) {
        return Contains(tier.designs, currentDesignId) ||
               Contains(tier.rareDesigns, currentDesignId);
    });
    const std::optional<int> rating = ParseRating(overall);
    if (current == tiers.end() || !rating || tiers.empty())
        return std::nullopt;
    const bool rare = Contains(current->rareDesigns, currentDesignId);
    // The highest tier the rating reaches; a rating below every threshold takes the lowest.
    const RatingTier* earned = &tiers.front();
    // With thresholds 0, 65 and 75, a rating of 70 passes the first two, so earned ends at 65.
    for (const RatingTier& tier : tiers)
        if (*rating >= tier.minOverall)
            earned = &tier;
    const std::vector<int64_t>& candidates = rare ? earned->rareDesigns : earned->designs;
    // The edition's order decides when several candidates fit.
    for (const KELCard& design : editionDesigns)
        if (Contains(candidates, design.id))
            return design.id;
    return std::nullopt;
}

}  // namespace tollavex
