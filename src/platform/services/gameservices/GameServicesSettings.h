#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tollavex {

// How the desktop's game services are set up: the switches and the services folder, from the
// program's flags and services.json; used by the desktop program and the admin command.

// Switches for tests and for trying failures. With signedOut every sign-in fails; with
// neverAnswer and fail the player still signs in, but every other request is never answered
// or fails.
enum class GameServicesMode { Normal, SignedOut, NeverAnswer, Fail };

// "normal", "signed-out", "never-answer", "fail".
std::string_view ToString(GameServicesMode mode);
std::optional<GameServicesMode> ParseGameServicesMode(std::string_view text);

// Where the desktop keeps its game services and how they behave, from the "folder" and "mode"
// keys of services.json in the settings folder; flags of the program override both.
struct GameServicesSettings {
    std::optional<std::string> folder;
    std::optional<GameServicesMode> mode;

    // Nothing set when the file is missing; `error` names what is wrong with a file that
    // exists but cannot be used (then nothing is taken from it).
    static GameServicesSettings Load(const std::string& path, std::string& error);
    // The folder and mode to use: the given ones, else those of services.json (a file that
    // cannot be used is logged and skipped), else the default folder and normal services.
    struct Resolved {
        std::string folder;
        GameServicesMode mode = GameServicesMode::Normal;
    };
    static Resolved Resolve(std::optional<std::string> folder,
                            std::optional<GameServicesMode> mode);

    // services.json beside the preference store.
    static std::string DefaultFilePath();
    // tollavex-services beside the app's data folder: $XDG_DATA_HOME/tollavex-services.
    static std::string DefaultFolder();
};

}  // namespace tollavex
