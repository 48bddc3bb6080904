#pragma once

#include <optional>
#include <string>

#include "core/records/SavedData.h"
#include "platform/engine/Task.h"

namespace tollavex {

// How reading the saved-data file went.
enum class SavedDataFileState { Loaded, Missing, Damaged };

struct SavedDataReadResult {
    SavedDataFileState state = SavedDataFileState::Missing;
    std::optional<SavedData> data;      // the record when Loaded
    std::string error;                  // why it could not be read when Damaged
    std::optional<std::string> keptAs;  // where a damaged file was moved by Load
};

// The saved-data file as the app reads it at start-up.
class SavedDataFile {
  public:
    // Reads and decodes `path` without changing anything on disk.
    static Task<SavedDataReadResult> Read(std::string path);
    // Read, and when the file is damaged, move it aside under a new name (never over another
    // file) and log it, so the next save cannot overwrite what the user had.
    static Task<SavedDataReadResult> Load(std::string path);
};

}  // namespace tollavex
