#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cards/cache/PictureServers.h"
#include "platform/device/ScreenRect.h"
#include "platform/services/gameservices/GameServicesSettings.h"

namespace tollavex {

// What one run of the desktop program was asked to do.
struct DesktopOptions {
    static constexpr int DEFAULT_WINDOW_WIDTH = 540;
    static constexpr int DEFAULT_WINDOW_HEIGHT = 960;

    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    std::optional<long long> frames;
    std::optional<std::string> screenshot;
    int windowWidth = DEFAULT_WINDOW_WIDTH;
    int windowHeight = DEFAULT_WINDOW_HEIGHT;
    std::optional<double> fixedDeltaTime;
    std::optional<std::string> script;
    std::optional<ScreenRect> safeArea;
    std::optional<std::string> galleryPick;  // the gallery's answer to every pick
    std::optional<PictureServers::Addresses> pictureServers;
    // Else the settings folder's services.json, else the default folder and normal services.
    std::optional<std::string> servicesDir;
    std::optional<GameServicesMode> servicesMode;
    std::optional<std::string> remoteConfig;  // where the remote configuration is fetched from
    // The shared random generator's seed; by default every run draws differently.
    std::optional<uint64_t> seed;
};

struct DesktopOptionsResult {
    std::optional<DesktopOptions> options;
    std::string error;  // names the flag and what it needs
};

// "--flag value" and "--flag=value" both work; a flag given twice is an error.
DesktopOptionsResult ParseDesktopOptions(std::span<const std::string_view> args);

// The folders and files the options name, checked before anything starts: the assets folder
// must exist, the data and services folders are created when missing, a screenshot's folder
// must exist.
// Empty when all is well.
std::string CheckDesktopPaths(const DesktopOptions& options);

std::string DesktopUsage();

}  // namespace tollavex
