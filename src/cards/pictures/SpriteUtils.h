#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    // A sprite of the picture's pixels of at least `minAlpha` (the whole picture when none
    // is); none for no picture.
    static std::shared_ptr<Sprite> TrimmedSprite(std::shared_ptr<Texture> picture, float minAlpha);

    // How a picture is loaded for a screen that must not wait for it: decoded on a background
    // thread, no larger than it is shown (the longer side at most maxSize when above 0),
    // refused before decoding when it has more than maxPixels (a download), and trimmed when
    // trimMinAlpha is given.
    struct BackgroundLoad {
        int maxSize = 0;
        int64_t maxPixels = ImageCodec::MAX_DECODED_PIXELS;
        std::optional<float> trimMinAlpha;
    };
    // The first of `paths` that holds a picture, loaded so; resumes on the calling thread's
    // context. None as LoadSprite gives none.
    static Task<std::shared_ptr<Sprite>> LoadFirstSpriteAsync(std::vector<std::string> paths,
                                                              BackgroundLoad how);
    // The same, whole and at full size.
    static Task<std::shared_ptr<Sprite>> LoadFirstSpriteAsync(std::vector<std::string> paths);
};

}  // namespace tollavex
