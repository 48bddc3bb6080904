#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tollavex {

// Player face pictures: the ordered picture-server addresses of a real player and the walk
// over them through the download cache.
class VornPlayerUtils {
  public:
    VornPlayerUtils() = delete;

    static constexpr const char* CACHE_FOLDER = "PlayerPictures";

    // The path of a non-empty cached picture file, or none when no server had the picture.
    // Called on the main thread.
    using OnPlayerPicturePathReady =
        std::function<void(const std::optional<std::string>& playerPicturePath)>;

    static void GetPlayerPictureCachedPath(const std::string& vornPlayerId,
                                           OnPlayerPicturePathReady callback, int year);
    // Empty when no picture servers are configured: the walk then answers none at once.
    static std::vector<std::string> GetPlayerPictureUrls(const std::string& vornPlayerId, int year);
    static void GetPlayerPictureCachedPath(const std::vector<std::string>& urls,
                                           int currentLinkIndex, OnPlayerPicturePathReady callback);
};

}  // namespace tollavex
