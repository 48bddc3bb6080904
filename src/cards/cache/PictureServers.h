#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tollavex {

// The base addresses of the five player-picture servers, in the order they are tried. They
// come from --picture-servers, else from the "pictureServers" key of the settings file in the
// config folder. The shipped world is fictional and has no photos: without either there are no
// servers, and no picture is ever requested.
class PictureServers {
  public:
    PictureServers() = delete;

    static constexpr size_t SERVER_COUNT = 5;
    static constexpr const char* SETTINGS_FILE_NAME = "pictureServers.json";
    static constexpr const char* SETTINGS_KEY = "pictureServers";

    using Addresses = std::array<std::string, SERVER_COUNT>;

    struct ParseResult {
        std::optional<Addresses> addresses;
        // Says what is wrong; empty when the addresses are good (or, for a missing settings
        // file, when there simply are none).
        std::string error;
    };

    // "URL1,URL2,URL3,URL4,URL5".
    static ParseResult Parse(std::string_view commaSeparated);
    // Exactly five http:// or https:// base addresses with a host and no query or fragment.
    static ParseResult Validate(const std::vector<std::string>& addresses);
    // A JSON object whose "pictureServers" holds an array of five address texts. A missing file
    // gives no addresses and no error.
    static ParseResult LoadSettingsFile(const std::string& path);
    // Beside the preference store, in the config folder.
    static std::string DefaultSettingsFilePath();

    // The configured addresses; none when no servers are configured.
    static std::optional<Addresses> Current();
    // None means no servers.
    static void Set(std::optional<Addresses> addresses);

    // Start-up: the command line's addresses when given, else the settings file's; a bad
    // settings file is logged and there are no servers.
    static void Configure(const std::optional<Addresses>& fromCommandLine,
                          const std::string& settingsFilePath = DefaultSettingsFilePath());

    // `base` and `path` with exactly one '/' between them.
    static std::string Join(std::string_view base, std::string_view path);
};

}  // namespace tollavex
