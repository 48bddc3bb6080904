#pragma once

#include <string>
#include <string_view>

namespace tollavex {

// Folder path pieces, split at the last '/'.
class IOUtils {
  public:
    IOUtils() = delete;

    // The text before the last '/'; empty when there is none.
    static std::string GetParentFolderPathFromFolderPath(std::string_view folderPath);
    // The text after the last '/'; the whole text when there is none.
    static std::string GetFolderNameFromFolderPath(std::string_view folderPath);
};

}  // namespace tollavex
