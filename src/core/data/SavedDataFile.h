#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/records/SavedData.h"
#include "platform/engine/Task.h"

namespace tollavex {

// How reading the saved-data file went. Empty is a file with nothing in it (0 bytes, or only
// white space): something meant to be there is not, so it is kept aside like a damaged one.
enum class SavedDataFileState { Loaded, Missing, Empty, Damaged };

struct SavedDataReadResult {
    SavedDataFileState state = SavedDataFileState::Missing;
    std::optional<SavedData> data;  // the record when Loaded
    // What reading changed or left out of what the file held, when Loaded (see
    // RecordFieldCodec.h); empty when the record is exactly the file's.
    std::vector<std::string> changes;
    std::string error;                  // why it could not be read when Empty or Damaged
    std::optional<std::string> keptAs;  // where Load kept the file's bytes
};

// The saved-data file as the app reads it at start-up.
class SavedDataFile {
  public:
    // What the names of the kept copies carry (see KeepAside.h).
    static constexpr const char* DAMAGED_SUFFIX = ".damaged-";
    static constexpr const char* REPAIRED_SUFFIX = ".repaired-";

    // Reads and decodes `path` without changing anything on disk.
    static Task<SavedDataReadResult> Read(std::string path);
    // Read, and keep the file's bytes before the next save can replace them: an empty or damaged
    // file is moved aside; a file read with changes is copied aside and stays in place (it still
    // holds the record until the first save writes the repaired one). Never over another file; a
    // copy identical to one kept before is not made again. Logged.
    static Task<SavedDataReadResult> Load(std::string path);
    // The blocking read, for callers already in the background.
    static SavedDataReadResult ReadNow(const std::string& path);
    // True when a damaged or repaired copy of `path` lies beside it.
    static bool HasKeptCopies(const std::string& path);
};

}  // namespace tollavex
