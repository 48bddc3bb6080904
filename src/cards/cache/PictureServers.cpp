#include "cards/cache/PictureServers.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/services/PreferenceStore.h"

namespace tollavex {

namespace {

std::mutex configuredMutex;
std::optional<PictureServers::Addresses> configured;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Empty when `address` can serve as a base address.
std::string ProblemWithAddress(std::string_view address) {
    size_t schemeLength = 0;
    if (StartsWithNoCase(address, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(address, "http://"))
        schemeLength = 7;
    else
        return Quoted(address) + " is not an http:// or https:// address";
    const bool hasBadCharacter = std::any_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f || c == '?' || c == '#';
    });
    if (hasBadCharacter)
        return Quoted(address) + " has blanks, control characters, a query or a fragment";
    const std::string_view rest = address.substr(schemeLength);
    const std::string_view host = rest.substr(0, rest.find('/'));
    if (host.empty() || host.front() == ':' || host.front() == '@')
        return Quoted(address) + " has no host name";
    return {};
}

}  // namespace

PictureServers::ParseResult PictureServers::Validate(const std::vector<std::string>& addresses) {
    if (addresses.size() != SERVER_COUNT)
        return {std::nullopt, "needs exactly " + std::to_string(SERVER_COUNT) +
                                  " http:// or https:// addresses, not " +
                                  std::to_string(addresses.size())};
    Addresses checked;
    for (size_t i = 0; i < SERVER_COUNT; ++i) {
        if (auto problem = ProblemWithAddress(addresses[i]); !problem.empty())
            return {std::nullopt, problem};
        checked[i] = addresses[i];
    }
    return {checked, {}};
}

PictureServers::ParseResult PictureServers::Parse(std::string_view commaSeparated) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t comma = commaSeparated.find(',', start);
        pieces.emplace_back(commaSeparated.substr(start, comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    if (pieces.size() != SERVER_COUNT)
        return {std::nullopt, "needs exactly " + std::to_string(SERVER_COUNT) +
                                  " http:// or https:// addresses separated by commas, not " +
                                  std::to_string(pieces.size())};
    return Validate(pieces);
}

PictureServers::ParseResult PictureServers::LoadSettingsFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return {};
    std::ifstream stream(path, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    if (!stream)
        return {std::nullopt, "cannot read " + path};
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return {std::nullopt, path + " is not a JSON object"};
    const auto found = json.find(SETTINGS_KEY);
    if (found == json.end())
        return {};
    if (!found->is_array())
        return {std::nullopt, std::string(SETTINGS_KEY) + " in " + path + " is not a list"};
    std::vector<std::string> addresses;
    for (const auto& item : *found) {
        if (!item.is_string())
            return {std::nullopt,
                    std::string(SETTINGS_KEY) + " in " + path + " holds something other than text"};
        addresses.push_back(item.get<std::string>());
    }
    auto result = Validate(addresses);
    if (!result.addresses)
        result.error = std::string(SETTINGS_KEY) + " in " + path + " " + result.error;
    return result;
}

std::string PictureServers::DefaultSettingsFilePath() {
    return std::filesystem::path(PreferenceStore::DefaultFilePath())
        .replace_filename(SETTINGS_FILE_NAME)
        .string();
}

std::optional<PictureServers::Addresses> PictureServers::Current() {
    std::lock_guard lock(configuredMutex);
    return configured;
}

void PictureServers::Set(std::optional<Addresses> addresses) {
    std::lock_guard lock(configuredMutex);
    configured = std::move(addresses);
}

void PictureServers::Configure(const std::optional<Addresses>& fromCommandLine,
                               const std::string& settingsFilePath) {
    if (fromCommandLine) {
        Set(fromCommandLine);
        return;
    }
    auto loaded = LoadSettingsFile(settingsFilePath);
    if (!loaded.error.empty())
        Log::Warning("Picture servers not configured: " + loaded.error);
    Set(std::move(loaded.addresses));
}

std::string PictureServers::Join(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/')
        base.remove_suffix(1);
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    return std::string(base) + "/" + std::string(path);
}

}  // namespace tollavex
