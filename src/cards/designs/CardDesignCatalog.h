#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cards/designs/CardDesign.h"
#include "core/records/KELCard.h"

namespace tollavex {

// The card designs of every edition, read from the design data (assets/cards/designs.json):
// {"editions":[{"edition":22,"name":"VORN 22","defaults":{…},"layout":{"big":{…},"small":{…}},
//   "designs":[{"id":2201,"name":"…", …}]}]}. A design's fields override its edition's
// defaults, and its "layout" overrides the edition's layout field by field.
class CardDesignCatalog {
  public:
    CardDesignCatalog() = delete;

    static constexpr const char* DESIGNS_FILE = "cards/designs.json";

    // The shipped file. Empty, with one log line, when it cannot be read or parsed.
    static std::vector<CardDesign> LoadDesigns();
    static std::vector<CardDesign> LoadDesigns(const std::string& path);
    // Throws nlohmann::json::exception or std::invalid_argument, naming the fault.
    static std::vector<CardDesign> ParseDesigns(const nlohmann::json& json);

    // The designs as catalogue entries whose templates build them.
    static KELCards ToKELCards(const std::vector<CardDesign>& designs);
    static KELCards LoadKELCards();

    // The least height of the big layout's photo window, as a part of the card's height.
    static constexpr float PHOTO_MIN_HEIGHT = 0.45f;
    // What loading lets pass but a fan would see on the card: a photo window under
    // PHOTO_MIN_HEIGHT, a box that leaves the card, a typeface that is not installed.
    static std::vector<std::string> CheckDesign(const CardDesign& design);

    static std::optional<CardDesign> FindDesign(const std::vector<CardDesign>& designs, int64_t id);
};

}  // namespace tollavex
