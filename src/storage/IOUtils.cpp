#include "storage/IOUtils.h"

namespace tollavex {

std::string IOUtils::GetParentFolderPathFromFolderPath(std::string_view folderPath) {
    const auto slash = folderPath.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    return std::string(folderPath.substr(0, slash));
}

std::string IOUtils::GetFolderNameFromFolderPath(std::string_view folderPath) {
    const auto slash = folderPath.rfind('/');
    if (slash == std::string_view::npos)
        return std::string(folderPath);
    return std::string(folderPath.substr(slash + 1));
}

}  // namespace tollavex
