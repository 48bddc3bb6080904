#include "storage/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <tuple>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/files/AtomicFile.h"

namespace tollavex {

namespace fs = std::filesystem;

namespace {

// Runs the file work of one operation and logs its error, so the operation can go on to its
// callback either way.
template <typename Work>
void LogFailure(std::string_view operation, const std::string& path, Work&& work) noexcept {
    try {
        work();
    } catch (const std::exception& e) {
        Log::Error("FileUtils." + std::string(operation) + " failed for " + path + ": " + e.what());
    } catch (...) {
        Log::Error("FileUtils." + std::string(operation) + " failed for " + path);
    }
}

// Anything at `path` that is not a folder counts as a file.
bool IsExistingFile(const std::string& path) {
    const fs::file_status status = fs::symlink_status(path);
    return fs::exists(status) && !fs::is_directory(status);
}

std::vector<fs::directory_entry> EntriesByName(const fs::path& folder) {
    const fs::directory_iterator listing(folder);
    std::vector<fs::directory_entry> entries(begin(listing), end(listing));
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.path().filename() < b.path().filename();
    });
    return entries;
}

// A linked folder is listed but not entered, so a link back up the tree cannot loop.
bool IsFolderToEnter(const fs::directory_entry& entry) {
    return entry.is_directory() && !entry.is_symlink();
}

void GatherFiles(const fs::path& folder, bool recursive, std::vector<std::string>& files) {
    const auto entries = EntriesByName(folder);
    for (const auto& entry : entries)
        if (!entry.is_directory())
            files.push_back(entry.path().string());
    if (!recursive)
        return;
    for (const auto& entry : entries)
        if (IsFolderToEnter(entry))
            GatherFiles(entry.path(), true, files);
}

void GatherFolders(const fs::path& folder, bool recursive, std::vector<std::string>& folders) {
    for (const auto& entry : EntriesByName(folder)) {
        if (!entry.is_directory())
            continue;
        folders.push_back(entry.path().string());
        if (recursive && IsFolderToEnter(entry))
            GatherFolders(entry.path(), true, folders);
    }
}

using FileTime = std::pair<int64_t, uint32_t>;

FileTime CreationTimeOf(const std::string& path) {
    struct statx info {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_CTIME | STATX_MTIME, &info) != 0)
        return {INT64_MIN, 0};  // a missing file sorts first, as if made at the start of time
    const auto timeOf = [](const struct statx_timestamp& t) {
        return FileTime{t.tv_sec, t.tv_nsec};
    };
    if (info.stx_mask & STATX_BTIME)
        return timeOf(info.stx_btime);
    return std::min(timeOf(info.stx_ctime), timeOf(info.stx_mtime));
}

}  // namespace

// Each operation names its background work before awaiting it: GCC 12 destroys a capturing
// lambda twice when it is made inside the co_await expression itself.

Task<> FileUtils::WriteAllText(
    std::string path, std::string text,
    std::function<void(const std::string&, const std::string&)> onWriteAllTextCompleted) {
    RunInBackground work(
        [path, text] { LogFailure("WriteAllText", path, [&] { AtomicFile::Write(path, text); }); });
    co_await work;
    if (onWriteAllTextCompleted)
        onWriteAllTextCompleted(path, text);
}

Task<> FileUtils::ReadAllText(
    std::string path, std::function<void(const std::string&, const std::optional<std::string>&)>
                          onReadAllTextCompleted) {
    RunInBackground work([path] {
        std::optional<std::string> read;
        LogFailure("ReadAllText", path, [&] { read = AtomicFile::ReadIfExists(path); });
        return read;
    });
    const std::optional<std::string> text = co_await work;
    if (onReadAllTextCompleted)
        onReadAllTextCompleted(path, text);
}

Task<> FileUtils::WriteAllBytes(
    std::string path, std::vector<uint8_t> bytes,
    std::function<void(const std::string&, const std::vector<uint8_t>&)> cb) {
    RunInBackground work([path, bytes] {
        LogFailure("WriteAllBytes", path, [&] {
            AtomicFile::Write(
                path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        });
    });
    co_await work;
    if (cb)
        cb(path, bytes);
}

Task<> FileUtils::ReadAllBytes(
    std::string path,
    std::function<void(const std::string&, const std::optional<std::vector<uint8_t>>&)> cb) {
    RunInBackground work([path] {
        std::optional<std::vector<uint8_t>> read;
        LogFailure("ReadAllBytes", path, [&] {
            if (auto contents = AtomicFile::ReadIfExists(path))
                read.emplace(contents->begin(), contents->end());
        });
        return read;
    });
    const std::optional<std::vector<uint8_t>> bytes = co_await work;
    if (cb)
        cb(path, bytes);
}

Task<> FileUtils::DeleteFile(std::string path, std::function<void(const std::string&)> cb) {
    RunInBackground work([path] {
        LogFailure("DeleteFile", path, [&] {
            if (IsExistingFile(path))
                fs::remove(path);
        });
    });
    co_await work;
    if (cb)
        cb(path);
}

Task<> FileUtils::DeleteAllFiles(std::vector<std::string> paths,
                                 std::function<void(const std::vector<std::string>&)> cb) {
    RunInBackground work([paths] {
        std::string current;  // the path being deleted, named in the log when it fails
        LogFailure("DeleteAllFiles", current, [&] {
            for (const auto& path : paths) {
                current = path;
                if (IsExistingFile(path))
                    fs::remove(path);
            }
        });
    });
    co_await work;
    if (cb)
        cb(paths);
}

Task<> FileUtils::DeleteDirectory(std::string path, bool recursive,
                                  std::function<void(const std::string&)> cb) {
    RunInBackground work([path, recursive] {
        LogFailure("DeleteDirectory", path, [&] {
            if (!fs::is_directory(fs::symlink_status(path)))
                return;
            if (recursive)
                fs::remove_all(path);
            else
                fs::remove(path);
        });
    });
    co_await work;
    if (cb)
        cb(path);
}

int64_t FileUtils::GetDirectorySize(const std::string& directoryPath) {
    int64_t size = 0;
    for (const auto& entry : fs::recursive_directory_iterator(directoryPath))
        if (entry.is_regular_file())
            size += static_cast<int64_t>(entry.file_size());
    return size;
}

std::vector<std::string> FileUtils::GetAllFilesInDirectory(const std::string& directoryPath,
                                                           bool recursive) {
    std::vector<std::string> files;
    try {
        GatherFiles(directoryPath, recursive, files);
    } catch (const std::exception&) {
        // What was gathered before the error is still a useful answer.
    }
    return files;
}

std::vector<std::string> FileUtils::GetAllDirectoriesInDirectory(const std::string& directoryPath,
                                                                 bool recursive) {
    std::vector<std::string> folders;
    try {
        GatherFolders(directoryPath, recursive, folders);
    } catch (const std::exception&) {
        // What was gathered before the error is still a useful answer.
    }
    return folders;
}

std::string FileUtils::CorrectFileName(std::string_view fileName) {
    static constexpr std::string_view rejected("/\n\r\t\0\f`?*\\<>|\":", 15);
    std::string corrected;
    corrected.reserve(fileName.size());
    for (const char c : fileName)
        if (rejected.find(c) == std::string_view::npos)
            corrected.push_back(c);
    return corrected;
}

bool FileUtils::CreationTimeComparer::operator()(const std::string& a, const std::string& b) const {
    const FileTime timeOfA = CreationTimeOf(a);
    const FileTime timeOfB = CreationTimeOf(b);
    return std::tie(timeOfA, a) < std::tie(timeOfB, b);
}

}  // namespace tollavex
