#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tollavex {

// A setting the fan or an operator writes by hand: one key of a small JSON object file in the
// config folder, beside the preference store. The picture servers and the remote
// configuration's address are read this way.
class SettingsFile {
  public:
    SettingsFile() = delete;

    struct Value {
        // None when the file or the key is missing (or on error).
        std::optional<nlohmann::json> value;
        // What is wrong with the file; empty when it is fine or simply absent.
        std::string error;
    };

    // The file named `fileName` in the config folder.
    static std::string PathOf(std::string_view fileName);
    static Value Read(const std::string& path, std::string_view key);
};

}  // namespace tollavex
