#include "core/data/SavedDataFile.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/files/AtomicFile.h"
#include "storage/JsonAsync.h"

namespace tollavex {

namespace {

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

// The kept copies of `path` with this suffix: "<name><suffix>…" beside it.
std::vector<std::filesystem::path> KeptCopies(const std::string& path, const char* suffix) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const std::string prefix = file.filename().string() + suffix;
    std::vector<fs::path> copies;
    std::error_code error;
    for (fs::directory_iterator it(file.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename().string().starts_with(prefix))
            copies.push_back(it->path());
    }
    return copies;
}

std::string Summary(const std::vector<std::string>& changes) {
    std::string text = changes.front();
    if (changes.size() > 1)
        text += " (and " + std::to_string(changes.size() - 1) + " more)";
    return text;
}

}  // namespace

SavedDataReadResult SavedDataFile::ReadNow(const std::string& path) {
    SavedDataReadResult result;
    try {
        const std::optional<std::string> bytes = AtomicFile::ReadIfExists(path);
        if (!bytes)
            return result;
        size_t replaced = 0;
        const std::string text = JsonAsync::ToUtf8(*bytes, &replaced);
        if (JsonAsync::IsBlank(text)) {
            result.state = SavedDataFileState::Empty;
            result.error = bytes->empty() ? "the file is empty" : "the file holds only blanks";
            return result;
        }
        SavedDataReading reading = JsonCodec<SavedData>::DecodeWithChanges(text);
        if (replaced > 0)
            reading.changes.insert(reading.changes.begin(),
                                   "bytes that are not UTF-8 read as U+FFFD in " +
                                       std::to_string(replaced) +
                                       (replaced == 1 ? " place" : " places"));
        result.state = SavedDataFileState::Loaded;
        result.data = std::move(reading.data);
        result.changes = std::move(reading.changes);
    } catch (const std::exception& e) {
        result.state = SavedDataFileState::Damaged;
        result.error = e.what();
    }
    return result;
}

Task<SavedDataReadResult> SavedDataFile::Read(std::string path) {
    // Named before the co_await: GCC 12 destroys a capturing temporary there twice.
    RunInBackground read([path] { return ReadNow(path); });
    SavedDataReadResult result = co_await read;
    co_return result;
}

Task<SavedDataReadResult> SavedDataFile::Load(std::string path) {
    SavedDataReadResult result = co_await Read(path);
    const bool damaged =
        result.state == SavedDataFileState::Damaged || result.state == SavedDataFileState::Empty;
    if (!damaged && result.changes.empty())
        co_return result;
    std::string kept;
    std::string keepError;
    RunInBackground keep([path, damaged] { return damaged ? KeepAside(path) : CopyAside(path); });
    try {
        kept = co_await keep;
    } catch (const std::exception& e) {
        keepError = e.what();
    }
    const std::string why = damaged
                                ? "Saved data could not be read (" + result.error + ")"
                                : "Saved data was read with changes: " + Summary(result.changes);
    if (keepError.empty()) {
        result.keptAs = kept;
        // A record read with changes loses nothing that was readable: a warning.
        Log::Write(damaged ? LogLevel::Error : LogLevel::Warning, why + "; kept aside as " + kept);
    } else {
        Log::Error(why + "; could not be kept aside: " + keepError);
    }
    for (size_t i = 1; i < result.changes.size(); ++i)
        Log::Warning("Saved data: " + result.changes[i]);
    co_return result;
}

std::string SavedDataFile::KeepAside(const std::string& path) {
    const std::string base = path + DAMAGED_SUFFIX + Stamp();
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

std::string SavedDataFile::CopyAside(const std::string& path) {
    namespace fs = std::filesystem;
    const std::optional<std::string> bytes = AtomicFile::ReadIfExists(path);
    if (!bytes)
        throw std::runtime_error("the file is gone");
    // A run that ended before its first save leaves the same file to read again next time.
    for (const fs::path& copy : KeptCopies(path, REPAIRED_SUFFIX)) {
        std::error_code error;
        if (fs::file_size(copy, error) == bytes->size() && !error &&
            AtomicFile::ReadIfExists(copy.string()) == bytes)
            return copy.string();
    }
    const std::string base = path + REPAIRED_SUFFIX + Stamp();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        std::error_code error;
        if (fs::exists(target, error) || error)
            continue;
        AtomicFile::Write(target, *bytes);
        return target;
    }
    throw std::runtime_error("too many repaired copies beside " + path);
}

bool SavedDataFile::HasKeptCopies(const std::string& path) {
    return !KeptCopies(path, DAMAGED_SUFFIX).empty() || !KeptCopies(path, REPAIRED_SUFFIX).empty();
}

}  // namespace tollavex
