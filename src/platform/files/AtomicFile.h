#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tollavex {

// Whole-file access for the fan's saved work. A write never leaves a torn file: the new
// contents go to a temporary file beside the target, reach the disk, and then replace the
// target in one rename, so a crash at any point leaves either the old or the new file.
// Both functions block; call them from background work. Errors throw std::system_error.
class AtomicFile {
  public:
    AtomicFile() = delete;

    // Creates the folder named by `path` up to its last '/' (with missing parents), then
    // replaces the file at `path` with `contents`. A path without '/' has no folder and fails.
    static void Write(const std::string& path, std::string_view contents);

    // The whole contents of the file at `path`; none when it does not exist.
    static std::optional<std::string> ReadIfExists(const std::string& path);
};

}  // namespace tollavex
