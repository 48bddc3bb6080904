#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Task.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Sprite.h"

namespace tollavex {

// Picture files as drawable sprites, pivot at the centre, at the default pixels per unit.
class SpriteUtils {
  public:
    SpriteUtils() = delete;

    // The whole picture of the file. None, without a log line, when the path is empty or no
    // file is there (a card whose picture is not drawn yet); none, logged once, when the file
    // cannot be read or decoded.
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    // The file's picture trimmed to its pixels of at least `minAlpha` (see
    // TextureUtils::GetTrimmedTextureRect); none under the same conditions.
    static std::shared_ptr<Sprite> LoadTrimmedSprite(const std::string& path, float minAlpha);

    // How a picture from outside (a download) is loaded: decoded on a background thread, no
    // larger than it is shown (the longer side at most maxSize), refused before decoding when
    // it has more than maxPixels, and trimmed when minAlpha is given.
    struct BackgroundLoad {
        int maxSize = 0;
        int64_t maxPixels = ImageCodec::MAX_DECODED_PIXELS;
        std::optional<float> trimMinAlpha;
    };
    // Completes on the calling (main) thread; none as LoadSprite gives none.
    static Task<std::shared_ptr<Sprite>> LoadSpriteInBackground(std::string path,
                                                                BackgroundLoad how);
};

}  // namespace tollavex
