#include "core/records/CustomizedCard.h"

#include <array>
#include <string_view>
#include <utility>

#include "storage/json/RecordJson.h"

namespace tollavex {
namespace {

using IntField = std::pair<std::string_view, int64_t CustomizedCard::*>;
using TextField = std::pair<std::string_view, std::optional<std::string> CustomizedCard::*>;

// Declaration order, which is also the key order of the written object: the numbers, then
// the texts.
constexpr std::array<IntField, 3> kIntFields{{
    {"id", &CustomizedCard::id},
    {"cardId", &CustomizedCard::cardId},
    {"chemestryStyleId", &CustomizedCard::chemestryStyleId},
}};

constexpr std::array<TextField, 16> kTextFields{{
    {"name", &CustomizedCard::name},
    {"overall", &CustomizedCard::overall},
    {"position", &CustomizedCard::position},
    {"flagSpriteName", &CustomizedCard::flagSpriteName},
    {"attrName0", &CustomizedCard::attrName0},
    {"attrValue0", &CustomizedCard::attrValue0},
    {"attrName1", &CustomizedCard::attrName1},
    {"attrValue1", &CustomizedCard::attrValue1},
    {"attrName2", &CustomizedCard::attrName2},
    {"attrValue2", &CustomizedCard::attrValue2},
    {"attrName3", &CustomizedCard::attrName3},
    {"attrValue3", &CustomizedCard::attrValue3},
    {"attrName4", &CustomizedCard::attrName4},
    {"attrValue4", &CustomizedCard::attrValue4},
    {"attrName5", &CustomizedCard::attrName5},
    {"attrValue5", &CustomizedCard::attrValue5},
}};

}  // namespace

void to_json(nlohmann::ordered_json& json, const CustomizedCard& card) {
    json = RecordJson::object();
    for (const auto& [key, field] : kIntFields)
        json[std::string(key)] = card.*field;
    for (const auto& [key, field] : kTextFields) {
        json[std::string(key)] = record_json::TextToJson(card.*field);
    }
}

void from_json(const nlohmann::ordered_json& json, CustomizedCard& card) {
    record_json::RequireObject(json, "CustomizedCard");
    for (const auto& [key, field] : kIntFields) {
        record_json::ReadKey(json, key, card.*field, record_json::Int64FromJson);
    }
    for (const auto& [key, field] : kTextFields) {
        record_json::ReadKey(json, key, card.*field, record_json::TextFromJson);
    }
}

}  // namespace tollavex
