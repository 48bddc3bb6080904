#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/services/StartupSetting.h"

namespace tollavex {

// Where the remote configuration is fetched from: --remote-config URL, else the "remoteConfig"
// key of remoteConfig.json in the config folder, else nowhere, and then no fetch is made and
// the defaults hold. An http:// or https:// address, or a file:// one for a local file.
class RemoteConfigAddress {
  public:
    RemoteConfigAddress() = delete;

    static constexpr const char* SETTINGS_FILE_NAME = "remoteConfig.json";
    static constexpr const char* SETTINGS_KEY = "remoteConfig";
    static constexpr std::string_view FILE_SCHEME = "file://";

    // The address, or none and what is wrong (empty when there simply is none).
    using LoadResult = StartupSetting<std::string>::Loaded;

    // Why `address` cannot serve; empty when it can: http:// or https:// with a host and no
    // blanks or control characters, or file:// with an absolute path.
    static std::string Problem(std::string_view address);
    static bool IsFile(std::string_view address);
    // The local path of a file:// address.
    static std::string FilePath(std::string_view address);

    static LoadResult LoadSettingsFile(const std::string& path);
    static std::string DefaultSettingsFilePath();

    // The configured address; none by default.
    static std::optional<std::string> Current();
    static void Set(std::optional<std::string> address);
    // Start-up: the command line's address when given (checked by its parser), else the
    // settings file's; a bad settings file is logged and no address is set.
    static void Configure(const std::optional<std::string>& fromCommandLine,
                          const std::string& settingsFilePath = DefaultSettingsFilePath());
};

}  // namespace tollavex
