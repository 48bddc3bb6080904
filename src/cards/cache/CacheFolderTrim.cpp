#include "cards/cache/CacheFolderTrim.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <tuple>
#include <utility>

#include "platform/engine/Log.h"
#include "storage/FileUtils.h"

namespace tollavex {

namespace fs = std::filesystem;

namespace {

struct CachedFile {
    // Birth time where the file system keeps one, else the earlier of change and modification
    // time: the order of FileUtils::CreationTimeComparer.
    std::pair<int64_t, uint32_t> created;
    std::string path;
    int64_t length = 0;
};

// Read once per file: downloads landing or files vanishing during the sort cannot upset it,
// and a full cache costs one look per file instead of one per comparison.
std::optional<CachedFile> Describe(std::string path) {
    struct statx info {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_CTIME | STATX_MTIME | STATX_SIZE,
                &info) != 0)
        return std::nullopt;
    const auto timeOf = [](const struct statx_timestamp& t) {
        return std::pair<int64_t, uint32_t>{t.tv_sec, t.tv_nsec};
    };
    CachedFile file;
    file.created = (info.stx_mask & STATX_BTIME)
                       ? timeOf(info.stx_btime)
                       : std::min(timeOf(info.stx_ctime), timeOf(info.stx_mtime));
    file.path = std::move(path);
    file.length = static_cast<int64_t>(info.stx_size);
    return file;
}

}  // namespace

CacheFolderTrimResult TrimCacheFolder(const std::string& folder, int64_t maxSizeBytes,
                                      const std::vector<std::string>& keep) {
    CacheFolderTrimResult result;
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return result;
    // One walk gives both the folder's size and what to sort by.
    std::vector<CachedFile> files;
    for (std::string& path : FileUtils::GetAllFilesInDirectory(folder, true)) {
        if (auto file = Describe(std::move(path))) {
            result.sizeBefore += file->length;
            files.push_back(std::move(*file));
        }
    }
    result.sizeAfter = result.sizeBefore;
    if (result.sizeAfter <= maxSizeBytes)
        return result;

    std::vector<fs::path> keptFiles;
    for (const std::string& file : keep)
        keptFiles.push_back(fs::path(file).lexically_normal());
    std::sort(files.begin(), files.end(), [](const CachedFile& a, const CachedFile& b) {
        return std::tie(a.created, a.path) < std::tie(b.created, b.path);
    });
    if (!files.empty())
        files.pop_back();  // the newest survives
    for (const CachedFile& file : files) {
        if (result.sizeAfter <= maxSizeBytes)
            break;
        if (std::find(keptFiles.begin(), keptFiles.end(), fs::path(file.path).lexically_normal()) !=
            keptFiles.end())
            continue;
        if (!fs::remove(file.path, error) || error) {
            if (error)
                Log::Warning("Cannot delete cached file " + file.path + ": " + error.message());
            continue;  // gone meanwhile, or refused
        }
        result.sizeAfter -= file.length;
        ++result.deletedFiles;
    }
    return result;
}

}  // namespace tollavex
