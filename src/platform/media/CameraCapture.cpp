#include "platform/media/CameraCapture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/media/CameraGrab.h"
#include "platform/media/MediaPicture.h"
#include "platform/media/OnDemandModule.h"

namespace tollavex {

namespace fs = std::filesystem;

namespace {

constexpr int MAX_VIDEO_DEVICES = 64;
// Taken photos are handed over at once and copied by whoever keeps them; older ones go.
constexpr auto KEEP_TAKEN_PHOTOS = std::chrono::hours(24);

std::atomic<unsigned> photoCounter{0};

void RemoveOldPhotos(const fs::path& folder) {
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("photo-") || entry.path().extension() != ".jpg")
            continue;
        std::error_code ignored;
        auto written = entry.last_write_time(ignored);
        if (!ignored && now - written > KEEP_TAKEN_PHOTOS)
            fs::remove(entry.path(), ignored);
    }
}

// The JPEG bytes written whole under a temporary name, then moved into place.
bool WriteAtomically(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error)
        fs::remove(temporary, error);
    return !error;
}

std::optional<std::string> Capture(const std::string& device, int maxSize,
                                   const std::string& folder) {
    std::error_code missing;
    if (!fs::exists(device, missing)) {
        Log::Warning("Could not open the camera " + device + ": it is not there");
        return std::nullopt;
    }
    static OnDemandModule module(CAMERA_MODULE_FILE);
    auto grab = reinterpret_cast<CameraGrabFunction>(module.Symbol(CAMERA_GRAB_SYMBOL));
    if (!grab)
        return std::nullopt;
    std::vector<uint8_t> jpeg;
    std::string why;
    if (!grab(device.c_str(), maxSize, CameraCapture::WARM_UP_FRAMES, CameraCapture::JPEG_QUALITY,
              &jpeg, &why)) {
        Log::Warning("Could not take a photo with the camera " + device + ": " + why);
        return std::nullopt;
    }

    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        Log::Error("Could not create the camera folder " + folder + ": " + error.message());
        return std::nullopt;
    }
    RemoveOldPhotos(folder);
    const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const fs::path path = fs::path(folder) / ("photo-" + std::to_string(stamp) + "-" +
                                              std::to_string(photoCounter.fetch_add(1)) + ".jpg");
    if (!WriteAtomically(path, jpeg)) {
        Log::Error("Could not write the camera photo " + path.string());
        return std::nullopt;
    }
    return path.string();
}

}  // namespace

CameraCapture::CameraCapture() : CameraCapture(Settings{}) {}

CameraCapture::CameraCapture(Settings newSettings) : settings(std::move(newSettings)) {
    if (settings.outputFolder.empty())
        settings.outputFolder = DefaultOutputFolder();
}

std::string CameraCapture::DefaultOutputFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache)
        return (fs::path(cache) / "tollavex" / "camera").string();
    const char* home = std::getenv("HOME");
    if (home && *home)
        return (fs::path(home) / ".cache" / "tollavex" / "camera").string();
    return (fs::temp_directory_path() / "tollavex-camera").string();
}

void CameraCapture::RequestPermission() {
    Log::Info("Camera permission requested; a desktop grants it");
}

void CameraCapture::OpenSettings() {
    Log::Info("Camera settings requested; a desktop has none to open");
}

std::optional<std::string> CameraCapture::FindDevice() const {
    if (settings.device)
        return settings.device;
    for (int i = 0; i < MAX_VIDEO_DEVICES; ++i) {
        std::error_code error;
        std::string path = "/dev/video" + std::to_string(i);
        if (fs::exists(path, error))
            return path;
    }
    return std::nullopt;
}

MediaPermission CameraCapture::TakePicture(int maxSize, PicturePathCallback callback,
                                           bool /*preferFrontCamera*/) {
    auto device = FindDevice();
    if (!device) {
        Log::Warning("No camera found");
        AnswerSoon(std::nullopt, std::move(callback));
        return GetPermission();
    }
    AnswerLater([device = *device, maxSize,
                 folder = settings.outputFolder] { return Capture(device, maxSize, folder); },
                std::move(callback));
    return GetPermission();
}

std::shared_ptr<Texture> CameraCapture::LoadPicture(const std::string& path, int maxSize) {
    return MediaPicture::LoadPicture(path, maxSize);
}

}  // namespace tollavex
