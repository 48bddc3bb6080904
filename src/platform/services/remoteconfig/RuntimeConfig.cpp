#include "platform/services/remoteconfig/RuntimeConfig.h"

#include <limits>
#include <utility>

namespace tollavex {

RuntimeConfig::RuntimeConfig(nlohmann::json values, ConfigOrigin origin)
    : values(values.is_object() ? std::move(values) : nlohmann::json::object()), origin(origin) {}

const nlohmann::json* RuntimeConfig::Find(std::string_view key) const {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &*found;
}

bool RuntimeConfig::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

std::vector<std::string> RuntimeConfig::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values.items())
        keys.push_back(key);
    return keys;
}

int32_t RuntimeConfig::GetInt(std::string_view key, int32_t defaultValue) const {
    const int64_t wide = GetLong(key, defaultValue);
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
        return defaultValue;
    return static_cast<int32_t>(wide);
}

int64_t RuntimeConfig::GetLong(std::string_view key, int64_t defaultValue) const {
    const nlohmann::json* value = Find(key);
    if (!value || !value->is_number_integer())
        return defaultValue;
    if (value->is_number_unsigned() &&
        value->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return defaultValue;
    return value->get<int64_t>();
}

double RuntimeConfig::GetFloat(std::string_view key, double defaultValue) const {
    const nlohmann::json* value = Find(key);
    return value && value->is_number() ? value->get<double>() : defaultValue;
}

bool RuntimeConfig::GetBool(std::string_view key, bool defaultValue) const {
    const nlohmann::json* value = Find(key);
    return value && value->is_boolean() ? value->get<bool>() : defaultValue;
}

std::string RuntimeConfig::GetString(std::string_view key, const std::string& defaultValue) const {
    const nlohmann::json* value = Find(key);
    return value && value->is_string() ? value->get<std::string>() : defaultValue;
}

}  // namespace tollavex
