#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Task.h"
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
    // The first of `paths` that holds a picture, decoded on the background pool, for screens
    // that must not wait for it; resumes on the calling thread's context. None as LoadSprite.
    static Task<std::shared_ptr<Sprite>> LoadFirstSpriteAsync(std::vector<std::string> paths);
};

}  // namespace tollavex
