#pragma once

#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace tollavex {

// Loading a taken or picked photo, as the camera and gallery plug-ins hand it over.
class MediaPicture {
  public:
    MediaPicture() = delete;

    // Photos larger than this cannot be pictures the decoder accepts.
    static constexpr long long MAX_FILE_BYTES = 256LL << 20;

    // The PNG or JPEG file at `path`; with maxSize > 0 its longer side is scaled down to
    // maxSize when larger. None, with one log line, when the file cannot be read or decoded.
    static std::shared_ptr<Texture> LoadPicture(const std::string& path, int maxSize);
};

}  // namespace tollavex
