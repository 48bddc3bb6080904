#include "platform/files/KeepAside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/files/AtomicFile.h"

namespace tollavex {

namespace {

namespace fs = std::filesystem;

constexpr const char* DAMAGED_MARK = ".damaged-";
constexpr int MAX_ATTEMPTS = 1000;

// "<path><mark><local time>"; the attempt-th try adds a counter.
std::string KeptName(const std::string& path, std::string_view mark, int attempt) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + std::string(mark) + stamp;
    return attempt == 1 ? base : base + "-" + std::to_string(attempt);
}

}  // namespace

std::string KeepAside(const std::string& path) {
    for (int attempt = 1; attempt < MAX_ATTEMPTS; ++attempt) {
        const std::string target = KeptName(path, DAMAGED_MARK, attempt);
        // No-replace rename: an earlier damaged copy is never overwritten.
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return target;
        if (errno != EEXIST)
            throw std::runtime_error(std::strerror(errno));
    }
    throw std::runtime_error("too many damaged copies beside " + path);
}

std::string CopyAside(const std::string& path, std::string_view mark) {
    const std::optional<std::string> bytes = AtomicFile::ReadIfExists(path);
    if (!bytes)
        throw std::runtime_error("the file is gone");
    // A run that ended before replacing the file leaves the same bytes to keep again.
    for (const std::string& copy : KeptCopies(path, mark)) {
        std::error_code error;
        if (fs::file_size(copy, error) == bytes->size() && !error &&
            AtomicFile::ReadIfExists(copy) == bytes)
            return copy;
    }
    for (int attempt = 1; attempt < MAX_ATTEMPTS; ++attempt) {
        const std::string target = KeptName(path, mark, attempt);
        std::error_code error;
        if (fs::exists(target, error) || error)
            continue;
        AtomicFile::Write(target, *bytes);
        return target;
    }
    throw std::runtime_error("too many copies kept beside " + path);
}

std::vector<std::string> KeptCopies(const std::string& path, std::string_view mark) {
    const fs::path file(path);
    const std::string prefix = file.filename().string() + std::string(mark);
    std::vector<std::string> copies;
    std::error_code error;
    for (fs::directory_iterator it(file.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename().string().starts_with(prefix))
            copies.push_back(it->path().string());
    }
    return copies;
}

}  // namespace tollavex
