/*
 * Reads a whole picture file into memory and has ImageCodec decode and scale it. Each check that
 * fails logs a warning and returns null, so callers need only test the pointer.
 */
#include "platform/media/MediaPicture.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/ImageCodec.h"

namespace tollavex {

std::shared_ptr<Texture> MediaPicture::LoadPicture(const std::string& path, int maxSize) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        Log::Warning("No picture file at " + path);
        return nullptr;
    }
    const auto size = std::filesystem::file_size(path, error);
    // Checked before the buffer is allocated; a file of exactly 268435456 bytes still passes.
    if (error || size > static_cast<std::uintmax_t>(MAX_FILE_BYTES)) {
        Log::Warning(error ? "Could not read picture file " + path + ": " + error.message()
                           : "Picture file too large: " + path);
        return nullptr;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Covers a failed open and also a file that shrank since its size was taken, as a short read
    // sets the fail state.
    if (!in) {
        Log::Warning("Could not read picture file " + path);
        return nullptr;
    }
    return ImageCodec::Decode(bytes, maxSize, path);
}

}  // namespace tollavex
