#include "core/data/SavedDataFile.h"

#include <exception>

#include "platform/engine/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/KeepAside.h"
#include "storage/JsonAsync.h"

namespace tollavex {

namespace {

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
    // Named before the co_await: GCC 12 destroys a capturing temporary there twice.
    RunInBackground keep([path, damaged] {
        return damaged ? tollavex::KeepAside(path) : CopyAside(path, REPAIRED_SUFFIX);
    });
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

bool SavedDataFile::HasKeptCopies(const std::string& path) {
    return !KeptCopies(path, DAMAGED_SUFFIX).empty() || !KeptCopies(path, REPAIRED_SUFFIX).empty();
}

}  // namespace tollavex
