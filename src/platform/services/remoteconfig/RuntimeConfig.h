#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tollavex {

// Where a configuration came from.
enum class ConfigOrigin { Default, Cached, Remote };

// One set of remote settings as the remote-configuration service hands it out: typed values
// under text keys, read with a default for a key that is missing or holds another type.
class RuntimeConfig {
  public:
    // No keys: every read gives its default.
    RuntimeConfig() = default;
    // `values` must be a JSON object.
    RuntimeConfig(nlohmann::json values, ConfigOrigin origin);

    ConfigOrigin Origin() const { return origin; }
    bool HasKey(std::string_view key) const;
    std::vector<std::string> Keys() const;

    // Only whole numbers that fit.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    int64_t GetLong(std::string_view key, int64_t defaultValue = 0) const;
    // Any number.
    double GetFloat(std::string_view key, double defaultValue = 0) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    std::string GetString(std::string_view key, const std::string& defaultValue = "") const;

    const nlohmann::json& Values() const { return values; }

  private:
    const nlohmann::json* Find(std::string_view key) const;

    nlohmann::json values = nlohmann::json::object();
    ConfigOrigin origin = ConfigOrigin::Default;
};

}  // namespace tollavex
