#include "core/data/SavedDataFile.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "storage/JsonSaver.h"

namespace tollavex {

Task<SavedDataReadResult> SavedDataFile::Read(std::string path) {
    SavedDataReadResult result;
    try {
        result.data = co_await JsonSaver::Load<SavedData>(path);
        result.state = result.data ? SavedDataFileState::Loaded : SavedDataFileState::Missing;
    } catch (const std::exception& e) {
        result.state = SavedDataFileState::Damaged;
        result.error = e.what();
    }
    co_return result;
}

Task<SavedDataReadResult> SavedDataFile::Load(std::string path) {
    SavedDataReadResult result = co_await Read(path);
    if (result.state != SavedDataFileState::Damaged)
        co_return result;
    std::string aside;
    std::string moveError;
    // Named before the co_await: GCC 12 destroys a capturing temporary there twice.
    RunInBackground move([path] { return KeepAside(path); });
    try {
        aside = co_await move;
    } catch (const std::exception& e) {
        moveError = e.what();
    }
    if (moveError.empty()) {
        result.keptAs = aside;
        Log::Error("Saved data could not be read (" + result.error + "); kept aside as " + aside);
    } else {
        Log::Error("Saved data could not be read (" + result.error +
                   ") and could not be kept aside: " + moveError);
    }
    co_return result;
}

std::string SavedDataFile::KeepAside(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path + ".damaged-" + stamp;
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // No-replace rename: an earlier damaged copy is never overwritten.
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return target;
        if (errno != EEXIST)
            throw std::runtime_error(std::strerror(errno));
    }
    throw std::runtime_error("too many damaged copies beside " + path);
}

}  // namespace tollavex
