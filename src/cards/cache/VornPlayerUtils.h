#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Task.h"

namespace tollavex {

class Sprite;

// Player face pictures: the ordered picture-server addresses of a real player and the walk
// over them through the download cache.
class VornPlayerUtils {
  public:
    VornPlayerUtils() = delete;

    static constexpr const char* CACHE_FOLDER = "PlayerPictures";
    // A player picture is shown no larger than this (the longer side, in pixels) ...
    static constexpr int PICTURE_MAX_SIZE = 512;
    // ... and refused, before it is decoded, with more pixels than this.
    static constexpr int64_t PICTURE_MAX_PIXELS = 16'000'000;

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

    // What the cache keeps of a picture server's answer: a whole PNG or JPEG of at most
    // PICTURE_MAX_PIXELS that decodes. Else false with the reason. Blocks: the cache calls it
    // in the background.
    static bool IsUsablePicture(const std::string& path, std::string& whyNot);
    // Loads a delivered picture as the card and the picker show it, off the main thread.
    static Task<std::shared_ptr<Sprite>> LoadPicture(std::string path,
                                                     std::optional<float> trimMinAlpha);
};

}  // namespace tollavex
