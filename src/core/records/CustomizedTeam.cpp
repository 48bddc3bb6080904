#include "core/records/CustomizedTeam.h"

#include "storage/json/RecordJson.h"

namespace tollavex {
namespace {

std::string CardIdKey(std::size_t slot) {
    return "customizedCardId" + std::to_string(slot);
}

}  // namespace

void to_json(nlohmann::ordered_json& json, const CustomizedTeam& team) {
    json = RecordJson::object();
    json["id"] = team.id;
    json["tacticId"] = team.tacticId;
    json["name"] = record_json::TextToJson(team.name);
    for (std::size_t slot = 0; slot < CustomizedTeam::kCardSlotCount; ++slot) {
        json[CardIdKey(slot)] = team.customizedCardIds[slot];
    }
    json["fieldIndex"] = team.fieldIndex;
}

void from_json(const nlohmann::ordered_json& json, CustomizedTeam& team) {
    using namespace record_json;
    RequireObject(json, "CustomizedTeam");
    ReadKey(json, "id", team.id, Int64FromJson);
    ReadKey(json, "tacticId", team.tacticId, Int64FromJson);
    ReadKey(json, "name", team.name, TextFromJson);
    for (std::size_t slot = 0; slot < CustomizedTeam::kCardSlotCount; ++slot) {
        ReadKey(json, CardIdKey(slot), team.customizedCardIds[slot], Int64FromJson);
    }
    ReadKey(json, "fieldIndex", team.fieldIndex, Int32FromJson);
}

}  // namespace tollavex
