#include "cards/cache/VornPlayerUtils.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "cards/cache/DownloadCacher.h"
#include "cards/cache/PictureServers.h"
#include "core/singleton/Singleton.h"
#include "platform/engine/Log.h"
#include "storage/FileUtils.h"
#include "storage/ids/IdGenerator.h"

namespace tollavex {

namespace {

constexpr int DOWNLOAD_TIMEOUT_MS = 10000;

// A non-empty file: an empty answer counts as a miss.
bool IsUsablePicture(const std::string& path) {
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
            if (error || !IsUsablePicture(cachedPath)) {
                GetPlayerPictureCachedPath(urls, currentLinkIndex + 1, callback);
                return;
            }
            if (callback)
                callback(cachedPath);
        },
        DOWNLOAD_TIMEOUT_MS);
}

}  // namespace tollavex
