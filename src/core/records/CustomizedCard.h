#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tollavex {

// A player card the fan designed. Ratings and attributes stay the texts shown on the card,
// so a design may carry values no real player table would.
struct CustomizedCard {
    int64_t id = 0;
    int64_t cardId = 0;
    int64_t chemestryStyleId = 0;
    std::optional<std::string> name = "Name";
    std::optional<std::string> overall = "99";
    std::optional<std::string> position = "ST";
    std::optional<std::string> flagSpriteName = "France";
    std::optional<std::string> attrName0 = "PAC";
    std::optional<std::string> attrValue0 = "99";
    std::optional<std::string> attrName1 = "SHO";
    std::optional<std::string> attrValue1 = "99";
    std::optional<std::string> attrName2 = "PAS";
    std::optional<std::string> attrValue2 = "99";
    std::optional<std::string> attrName3 = "DRI";
    std::optional<std::string> attrValue3 = "99";
    std::optional<std::string> attrName4 = "DEF";
    std::optional<std::string> attrValue4 = "99";
    std::optional<std::string> attrName5 = "PHY";
    std::optional<std::string> attrValue5 = "99";

    bool operator==(const CustomizedCard&) const = default;
};

void to_json(nlohmann::ordered_json& json, const CustomizedCard& card);
// Keys missing from json leave the matching fields untouched.
void from_json(const nlohmann::ordered_json& json, CustomizedCard& card);

}  // namespace tollavex
