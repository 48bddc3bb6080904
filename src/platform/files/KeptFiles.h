#pragma once

// Files kept aside instead of being written over: a file the app could not read whole (the
// saved record, the preferences) keeps its bytes under a name of its own beside it, so nothing
// the fan had is lost to the next save. Used by SavedDataFile and PreferenceStore.

#include <string>
#include <string_view>
#include <vector>

namespace tollavex {

class KeptFiles {
  public:
    KeptFiles() = delete;

    // Renames `path` to "<path><mark><date>-<time>[-n]", never over another file; returns the
    // new path. Throws std::runtime_error when it cannot.
    static std::string MoveAside(const std::string& path, std::string_view mark);
    // Copies `path` to such a name, or returns a copy with that mark holding the same bytes
    // already. Throws std::runtime_error when it cannot.
    static std::string CopyAside(const std::string& path, std::string_view mark);
    // The copies of `path` kept with `mark`, in no particular order.
    static std::vector<std::string> CopiesOf(const std::string& path, std::string_view mark);
};

}  // namespace tollavex
