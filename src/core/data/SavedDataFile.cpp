#include "core/data/SavedDataFile.h"

#include <exception>

#include "platform/engine/Log.h"
#include "platform/files/KeepAside.h"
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
    RunInBackground move([path] { return tollavex::KeepAside(path); });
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

}  // namespace tollavex
