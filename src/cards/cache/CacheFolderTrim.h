#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tollavex {

struct CacheFolderTrimResult {
    int64_t sizeBefore = 0;
    int64_t sizeAfter = 0;
    int deletedFiles = 0;
};

// Deletes files below `folder` (recursively), oldest created first, until the folder holds at
// most `maxSizeBytes`. The newest file and every file in `keep` are never deleted. Nothing
// happens to a missing folder or one within the limit. Blocking: run it off the main thread.
CacheFolderTrimResult TrimCacheFolder(const std::string& folder, int64_t maxSizeBytes,
                                      const std::vector<std::string>& keep);

}  // namespace tollavex
