#pragma once

#include <cstddef>
#include <string>

namespace tollavex {

// A file being written under a temporary name beside its final path. Commit() moves it into
// place whole; otherwise it is removed when dropped, so an unfinished write never shows up
// under the final name.
class PartialFile {
  public:
    // Creates the folder of `finalPath` when missing and opens a fresh temporary file there.
    // Throws std::system_error when either fails.
    explicit PartialFile(std::string finalPath);
    ~PartialFile();
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    // False when the disk refused the bytes.
    bool Write(const char* data, size_t size);
    // Flushes and renames into place. Throws std::system_error on failure, leaving nothing.
    void Commit();

    const std::string& TemporaryPath() const { return temporaryPath; }

  private:
    void Discard() noexcept;

    std::string finalPath;
    std::string temporaryPath;
    int descriptor = -1;
    bool committed = false;
};

}  // namespace tollavex
