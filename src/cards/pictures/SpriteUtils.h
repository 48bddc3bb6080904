#pragma once

#include <memory>
#include <string>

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
};

}  // namespace tollavex
