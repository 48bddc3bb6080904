#include "cards/cache/PictureServers.h"

#include <algorithm>

#include "platform/net/WebAddress.h"
#include "platform/services/SettingsFile.h"
#include "platform/services/StartupSetting.h"

namespace tollavex {

namespace {

StartupSetting<PictureServers::Addresses>& Configured() {
    static StartupSetting<PictureServers::Addresses> setting;
    return setting;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Empty when `address` can serve as a base address: a web address without a query or a
// fragment, since picture paths are joined to it.
std::string ProblemWithAddress(std::string_view address) {
    if (std::string problem = WebAddress::Problem(address); !problem.empty())
        return problem;
    if (address.find_first_of("?#") != std::string_view::npos)
        return Quoted(address) + " has a query or a fragment";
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
    const SettingsFile::Value setting = SettingsFile::Read(path, SETTINGS_KEY);
    if (!setting.value)
        return {std::nullopt, setting.error};
    if (!setting.value->is_array())
        return {std::nullopt, std::string(SETTINGS_KEY) + " in " + path + " is not a list"};
    std::vector<std::string> addresses;
    for (const auto& item : *setting.value) {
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
    return SettingsFile::PathOf(SETTINGS_FILE_NAME);
}

std::optional<PictureServers::Addresses> PictureServers::Current() {
    return Configured().Current();
}

void PictureServers::Set(std::optional<Addresses> addresses) {
    Configured().Set(std::move(addresses));
}

void PictureServers::Configure(const std::optional<Addresses>& fromCommandLine,
                               const std::string& settingsFilePath) {
    Configured().Configure(
        fromCommandLine,
        [&] {
            ParseResult loaded = LoadSettingsFile(settingsFilePath);
            return StartupSetting<Addresses>::Loaded{std::move(loaded.addresses),
                                                     std::move(loaded.error)};
        },
        "Picture servers");
}

std::string PictureServers::Join(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/')
        base.remove_suffix(1);
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    return std::string(base) + "/" + std::string(path);
}

}  // namespace tollavex
