#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include <nlohmann/json_fwd.hpp>

#include "storage/nrbf/NrbfClass.h"

namespace tollavex {

// Which device last saved to the cloud, and when.
struct CloudSavedData {
    std::optional<std::string> lastSaveDeviceName;
    double lastSaveTimeS = 0.0;

    friend bool operator==(const CloudSavedData&, const CloudSavedData&) = default;
};

// {"lastSaveDeviceName": name or null, "lastSaveTimeS": seconds}
void to_json(nlohmann::ordered_json& json, const CloudSavedData& data);

template <>
struct NrbfClass<CloudSavedData> {
    static constexpr std::string_view className = "CloudSavedData";
    static constexpr std::string_view libraryName =
        "Tollavex, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr auto members =
        std::tuple{NrbfMember{"lastSaveDeviceName", &CloudSavedData::lastSaveDeviceName},
                   NrbfMember{"lastSaveTimeS", &CloudSavedData::lastSaveTimeS}};
};

}  // namespace tollavex
