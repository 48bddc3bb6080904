#include "platform/services/gameservices/GameServicesSettings.h"

#include <exception>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PreferenceStore.h"

namespace tollavex {

namespace {

constexpr std::pair<GameServicesMode, std::string_view> MODE_NAMES[] = {
    {GameServicesMode::Normal, "normal"},
    {GameServicesMode::SignedOut, "signed-out"},
    {GameServicesMode::NeverAnswer, "never-answer"},
    {GameServicesMode::Fail, "fail"},
};

}  // namespace

std::string_view ToString(GameServicesMode mode) {
    for (const auto& [value, name] : MODE_NAMES)
        if (value == mode)
            return name;
    return "normal";
}

std::optional<GameServicesMode> ParseGameServicesMode(std::string_view text) {
    for (const auto& [value, name] : MODE_NAMES)
        if (name == text)
            return value;
    return std::nullopt;
}

GameServicesSettings GameServicesSettings::Load(const std::string& path, std::string& error) {
    error.clear();
    std::optional<std::string> text;
    try {
        text = AtomicFile::ReadIfExists(path);
    } catch (const std::exception& e) {
        error = path + " cannot be read: " + e.what();
        return {};
    }
    if (!text)
        return {};
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        error = path + " is not a JSON object";
        return {};
    }
    GameServicesSettings settings;
    if (auto folder = json.find("folder"); folder != json.end()) {
        if (!folder->is_string() || folder->get<std::string>().empty()) {
            error = path + ": \"folder\" must be a folder's path";
            return {};
        }
        settings.folder = folder->get<std::string>();
    }
    if (auto mode = json.find("mode"); mode != json.end()) {
        settings.mode =
            mode->is_string() ? ParseGameServicesMode(mode->get<std::string>()) : std::nullopt;
        if (!settings.mode) {
            error = path + ": \"mode\" must be one of normal, signed-out, never-answer, fail";
            return {};
        }
    }
    return settings;
}

GameServicesSettings::Resolved GameServicesSettings::Resolve(std::optional<std::string> folder,
                                                             std::optional<GameServicesMode> mode) {
    std::string error;
    const GameServicesSettings settings = Load(DefaultFilePath(), error);
    if (!error.empty())
        Log::Warning(error + "; the game services use their defaults");
    return {folder.value_or(settings.folder.value_or(DefaultFolder())),
            mode.value_or(settings.mode.value_or(GameServicesMode::Normal))};
}

std::string GameServicesSettings::DefaultFilePath() {
    return (std::filesystem::path(PreferenceStore::DefaultFilePath()).parent_path() /
            "services.json")
        .string();
}

std::string GameServicesSettings::DefaultFolder() {
    return (std::filesystem::path(AppPaths::DefaultPersistentDataPath()).parent_path() /
            "tollavex-services")
        .string();
}

}  // namespace tollavex
