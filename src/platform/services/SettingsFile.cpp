#include "platform/services/SettingsFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/services/PreferenceStore.h"

namespace tollavex {

std::string SettingsFile::PathOf(std::string_view fileName) {
    return std::filesystem::path(PreferenceStore::DefaultFilePath())
        .replace_filename(fileName)
        .string();
}

SettingsFile::Value SettingsFile::Read(const std::string& path, std::string_view key) {
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return {};
    std::ifstream stream(path, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    if (!stream)
        return {std::nullopt, "cannot read " + path};
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return {std::nullopt, path + " is not a JSON object"};
    const auto found = json.find(key);
    if (found == json.end())
        return {};
    return {std::move(*found), {}};
}

}  // namespace tollavex
