#include "platform/services/ShareSheet.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/engine/Log.h"

namespace tollavex {

namespace {

std::string& ConfiguredFolder() {
    static std::string folder;
    return folder;
}

std::string Timestamp() {
    const auto now = std::chrono::system_clock::now();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return std::to_string(ms);
}

}  // namespace

std::string ShareSheet::SharedFolder() {
    if (!ConfiguredFolder().empty())
        return ConfiguredFolder();
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures)
        return std::string(pictures) + "/Tollavex";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/Pictures/Tollavex";
    return "Tollavex-shared";
}

void ShareSheet::SetSharedFolder(std::string folder) {
    ConfiguredFolder() = std::move(folder);
}

std::optional<std::string> ShareSheet::Share(const std::string& title, const std::string& text,
                                             const std::string& filePath) {
    namespace fs = std::filesystem;
    const fs::path folder = SharedFolder();
    std::error_code error;
    fs::create_directories(folder, error);
    // A fresh name per share: an earlier shared picture is never overwritten.
    fs::path target = folder / ("card-" + Timestamp() + fs::path(filePath).extension().string());
    for (int n = 2; fs::exists(target, error); ++n)
        target = folder / ("card-" + Timestamp() + "-" + std::to_string(n) +
                           fs::path(filePath).extension().string());
    if (error || !fs::copy_file(filePath, target, fs::copy_options::none, error) || error) {
        Log::Error("Could not share " + filePath + ": " + error.message());
        return std::nullopt;
    }
    Log::Info("Shared \"" + title + "\" (" + text + ") as " + target.string());
    return target.string();
}

}  // namespace tollavex
