#include "cloud/CloudSavedData.h"

#include <nlohmann/json.hpp>

namespace tollavex {

void to_json(nlohmann::ordered_json& json, const CloudSavedData& data) {
    json = nlohmann::ordered_json::object();
    json["lastSaveDeviceName"] = data.lastSaveDeviceName
                                     ? nlohmann::ordered_json(*data.lastSaveDeviceName)
                                     : nlohmann::ordered_json(nullptr);
    json["lastSaveTimeS"] = data.lastSaveTimeS;
}

}  // namespace tollavex
