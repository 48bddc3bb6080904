#include "cards/cache/VornPlayerUtils.h"

#include <filesystem>
#include <memory>
#include <span>
#include <system_error>
#include <utility>

#include "cards/cache/DownloadCacher.h"
#include "cards/cache/PictureServers.h"
#include "cards/pictures/SpriteUtils.h"
#include "core/singleton/Singleton.h"
#include "platform/engine/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/ImageInspector.h"
#include "storage/FileUtils.h"
#include "storage/ids/IdGenerator.h"

namespace tollavex {

namespace {

constexpr int DOWNLOAD_TIMEOUT_MS = 10000;

// Still there and not empty: the cache may have trimmed it since.
bool IsNonEmptyFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    const auto length = std::filesystem::file_size(path, error);
    return !error && length > 0;
}

}  // namespace

std::vector<std::string> VornPlayerUtils::GetPlayerPictureUrls(const std::string& vornPlayerId,
                                                               int year) {
    const std::optional<PictureServers::Addresses> configured = PictureServers::Current();
    std::vector<std::string> urls;
    if (!configured)
        return urls;
    const PictureServers::Addresses& servers = *configured;
    const std::string yearText = std::to_string(year);
    if (vornPlayerId.size() == 5 || vornPlayerId.size() == 6) {
        const size_t head = vornPlayerId.size() - 3;
        urls.push_back(PictureServers::Join(servers[0], "players/" + vornPlayerId.substr(0, head) +
                                                            "/" + vornPlayerId.substr(head, 3) +
                                                            "/" + yearText + "_120.png"));
    }
    urls.push_back(PictureServers::Join(
        servers[1], "static/img/" + yearText + "/players/" + vornPlayerId + ".png"));
    urls.push_back(PictureServers::Join(
        servers[2], "content/vorn" + yearText + "/img/players/" + vornPlayerId + ".png"));
    urls.push_back(PictureServers::Join(
        servers[3], "assets/players/vorn" + yearText + "/faces/" + vornPlayerId + ".png"));
    urls.push_back(PictureServers::Join(
        servers[4], "assets/images/kel" + yearText + "/playeravatars/" + vornPlayerId + ".png"));
    return urls;
}

void VornPlayerUtils::GetPlayerPictureCachedPath(const std::string& vornPlayerId,
                                                 OnPlayerPicturePathReady callback, int year) {
    GetPlayerPictureCachedPath(GetPlayerPictureUrls(vornPlayerId, year), 0, std::move(callback));
}

void VornPlayerUtils::GetPlayerPictureCachedPath(const std::vector<std::string>& urls,
                                                 int currentLinkIndex,
                                                 OnPlayerPicturePathReady callback) {
    if (currentLinkIndex < 0 || static_cast<size_t>(currentLinkIndex) >= urls.size()) {
        if (callback)
            callback(std::nullopt);
        return;
    }
    auto* cacher = Singleton::GetFirst<DownloadCacher>();
    if (!cacher) {
        Log::Warning("No download cache registered; player picture not loaded");
        if (callback)
            callback(std::nullopt);
        return;
    }
    const std::string& url = urls[static_cast<size_t>(currentLinkIndex)];
    const std::string relativePath =
        std::string(CACHE_FOLDER) + "/" + FileUtils::CorrectFileName(url);
    cacher->Get(
        IdGenerator::GenerateUniqueId(), url, relativePath,
        [urls, currentLinkIndex, callback = std::move(callback)](
            int64_t, const std::string&, const std::string&, const std::string& cachedPath,
            std::exception_ptr error) {
            if (error || !IsNonEmptyFile(cachedPath)) {
                GetPlayerPictureCachedPath(urls, currentLinkIndex + 1, callback);
                return;
            }
            if (callback)
                callback(cachedPath);
        },
        DOWNLOAD_TIMEOUT_MS, IsUsablePicture);
}

bool VornPlayerUtils::IsUsablePicture(const std::string& path, std::string& whyNot) {
    const std::optional<std::string> bytes = AtomicFile::ReadIfExists(path);
    if (!bytes || bytes->empty()) {
        whyNot = "an empty answer";
        return false;
    }
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes->data()),
                                        bytes->size());
    const std::optional<ImageHeader> header = InspectImage(data, &whyNot);
    if (!header)
        return false;
    if (int64_t{header->width} * header->height > PICTURE_MAX_PIXELS) {
        whyNot = "a picture of " + std::to_string(header->width) + " x " +
                 std::to_string(header->height) + " pixels, more than a player picture has";
        return false;
    }
    if (!ImageCodec::Decode(data, PICTURE_MAX_SIZE, path, PICTURE_MAX_PIXELS)) {
        whyNot = "a picture that does not decode";
        return false;
    }
    return true;
}

Task<std::shared_ptr<Sprite>> VornPlayerUtils::LoadPicture(std::string path,
                                                           std::optional<float> trimMinAlpha) {
    return SpriteUtils::LoadFirstSpriteAsync({std::move(path)}, {.maxSize = PICTURE_MAX_SIZE,
                                                                 .maxPixels = PICTURE_MAX_PIXELS,
                                                                 .trimMinAlpha = trimMinAlpha});
}

}  // namespace tollavex
