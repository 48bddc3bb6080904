#include "platform/services/remoteconfig/RemoteConfigAddress.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/engine/Log.h"
#include "platform/services/SettingsFile.h"

namespace tollavex {

namespace {

std::mutex configuredMutex;
std::optional<std::string> configured;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool RemoteConfigAddress::IsFile(std::string_view address) {
    return StartsWithNoCase(address, FILE_SCHEME);
}

std::string RemoteConfigAddress::FilePath(std::string_view address) {
    return std::string(address.substr(FILE_SCHEME.size()));
}

std::string RemoteConfigAddress::Problem(std::string_view address) {
    const std::string quoted = "\"" + std::string(address) + "\"";
    const bool hasBadCharacter = std::any_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    if (hasBadCharacter)
        return quoted + " has blanks or control characters";
    if (IsFile(address))
        return FilePath(address).starts_with('/') ? "" : quoted + " is not an absolute file path";
    size_t schemeLength = 0;
    if (StartsWithNoCase(address, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(address, "http://"))
        schemeLength = 7;
    else
        return quoted + " is not an http://, https:// or file:// address";
    const std::string_view rest = address.substr(schemeLength);
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty() || host.front() == ':' || host.front() == '@')
        return quoted + " has no host name";
    return {};
}

RemoteConfigAddress::LoadResult RemoteConfigAddress::LoadSettingsFile(const std::string& path) {
    const SettingsFile::Value setting = SettingsFile::Read(path, SETTINGS_KEY);
    if (!setting.value)
        return {std::nullopt, setting.error};
    if (!setting.value->is_string())
        return {std::nullopt, std::string(SETTINGS_KEY) + " in " + path + " is not text"};
    std::string address = setting.value->get<std::string>();
    if (std::string problem = Problem(address); !problem.empty())
        return {std::nullopt, std::string(SETTINGS_KEY) + " in " + path + ": " + problem};
    return {std::move(address), {}};
}

std::string RemoteConfigAddress::DefaultSettingsFilePath() {
    return SettingsFile::PathOf(SETTINGS_FILE_NAME);
}

std::optional<std::string> RemoteConfigAddress::Current() {
    std::lock_guard lock(configuredMutex);
    return configured;
}

void RemoteConfigAddress::Set(std::optional<std::string> address) {
    std::lock_guard lock(configuredMutex);
    configured = std::move(address);
}

void RemoteConfigAddress::Configure(const std::optional<std::string>& fromCommandLine,
                                    const std::string& settingsFilePath) {
    if (fromCommandLine) {
        Set(fromCommandLine);
        return;
    }
    auto loaded = LoadSettingsFile(settingsFilePath);
    if (!loaded.error.empty())
        Log::Warning("Remote configuration not configured: " + loaded.error);
    Set(std::move(loaded.address));
}

}  // namespace tollavex
