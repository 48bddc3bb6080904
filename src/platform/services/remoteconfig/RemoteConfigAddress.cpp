#include "platform/services/remoteconfig/RemoteConfigAddress.h"

#include <algorithm>

#include "platform/net/WebAddress.h"
#include "platform/services/SettingsFile.h"
#include "platform/services/StartupSetting.h"

namespace tollavex {

namespace {

StartupSetting<std::string>& Configured() {
    static StartupSetting<std::string> setting;
    return setting;
}

}  // namespace

bool RemoteConfigAddress::IsFile(std::string_view address) {
    return WebAddress::StartsWithNoCase(address, FILE_SCHEME);
}

std::string RemoteConfigAddress::FilePath(std::string_view address) {
    return std::string(address.substr(FILE_SCHEME.size()));
}

std::string RemoteConfigAddress::Problem(std::string_view address) {
    if (!IsFile(address))
        return WebAddress::SchemeLength(address) > 0
                   ? WebAddress::Problem(address)
                   : "\"" + std::string(address) +
                         "\" is not an http://, https:// or file:// address";
    const std::string path = FilePath(address);
    const bool hasBadCharacter = std::any_of(path.begin(), path.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
    if (hasBadCharacter || !path.starts_with('/'))
        return "\"" + std::string(address) + "\" is not an absolute file path";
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
    return Configured().Current();
}

void RemoteConfigAddress::Set(std::optional<std::string> address) {
    Configured().Set(std::move(address));
}

void RemoteConfigAddress::Configure(const std::optional<std::string>& fromCommandLine,
                                    const std::string& settingsFilePath) {
    Configured().Configure(
        fromCommandLine, [&] { return LoadSettingsFile(settingsFilePath); },
        "Remote configuration");
}

}  // namespace tollavex
