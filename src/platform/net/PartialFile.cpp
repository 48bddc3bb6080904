#include "platform/net/PartialFile.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "platform/files/TemporaryFiles.h"

namespace tollavex {

namespace {

[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

PartialFile::PartialFile(std::string path) : finalPath(std::move(path)) {
    const std::filesystem::path target(finalPath);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path());
    // A unique name, so two writers of one path never share a temporary file.
    std::string pattern = TemporaryFiles::DownloadPattern(finalPath, ::getpid());
    descriptor = ::mkstemps(
        pattern.data(),
        static_cast<int>(std::char_traits<char>::length(TemporaryFiles::DOWNLOAD_SUFFIX)));
    if (descriptor < 0)
        ThrowErrno("cannot create a temporary file beside " + finalPath);
    temporaryPath = std::move(pattern);
}

PartialFile::~PartialFile() {
    if (!committed)
        Discard();
}

bool PartialFile::Write(const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

void PartialFile::Commit() {
    // The data reaches the disk before the name does, so a crash cannot leave an empty picture.
    if (::fsync(descriptor) != 0)
        ThrowErrno("cannot flush " + temporaryPath);
    const int fd = std::exchange(descriptor, -1);
    if (::close(fd) != 0)
        ThrowErrno("cannot close " + temporaryPath);
    if (std::rename(temporaryPath.c_str(), finalPath.c_str()) != 0)
        ThrowErrno("cannot move into place " + finalPath);
    committed = true;
}

void PartialFile::Discard() noexcept {
    if (descriptor >= 0)
        ::close(std::exchange(descriptor, -1));
    if (!temporaryPath.empty())
        ::unlink(temporaryPath.c_str());
}

}  // namespace tollavex
