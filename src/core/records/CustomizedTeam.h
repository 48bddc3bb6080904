#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tollavex {

// A team on a formation board: the tactic and the card placed on each of its eleven spots
// (0 = empty spot).
struct CustomizedTeam {
    static constexpr std::size_t kCardSlotCount = 11;

    int64_t id = 0;
    int64_t tacticId = 0;
    std::optional<std::string> name;
    // Written as the keys "customizedCardId0" .. "customizedCardId10".
    std::array<int64_t, kCardSlotCount> customizedCardIds{};
    int32_t fieldIndex = 0;

    // Throw std::out_of_range for a slot outside 0..10.
    int64_t GetCustomizedCardId(std::size_t slot) const { return customizedCardIds.at(slot); }
    void SetCustomizedCardId(std::size_t slot, int64_t cardId) {
        customizedCardIds.at(slot) = cardId;
    }

    bool operator==(const CustomizedTeam&) const = default;
};

void to_json(nlohmann::ordered_json& json, const CustomizedTeam& team);
// Keys missing from json leave the matching fields untouched.
void from_json(const nlohmann::ordered_json& json, CustomizedTeam& team);

}  // namespace tollavex
