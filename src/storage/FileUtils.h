#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Task.h"

namespace tollavex {

// File access for the app. Each asynchronous operation does its file work in one background
// step, writes any error of that work to the error log, and then calls its callback (when
// given) on the caller's context, whether the work succeeded or not. Writes replace the file
// in one step (see AtomicFile), so an interrupted save never leaves a torn file.
class FileUtils {
  public:
    FileUtils() = delete;

    // Creates the folder of `path` (up to its last '/'), then replaces the file with `text`
    // (UTF-8, no byte-order mark).
    static Task<> WriteAllText(std::string path, std::string text,
                               std::function<void(const std::string& path, const std::string& text)>
                                   onWriteAllTextCompleted = {});
    // The callback gets the file's text, or none when it does not exist or cannot be read.
    static Task<> ReadAllText(
        std::string path,
        std::function<void(const std::string& path, const std::optional<std::string>& text)>
            onReadAllTextCompleted = {});
    static Task<> WriteAllBytes(
        std::string path, std::vector<uint8_t> bytes,
        std::function<void(const std::string&, const std::vector<uint8_t>&)> cb = {});
    static Task<> ReadAllBytes(
        std::string path,
        std::function<void(const std::string&, const std::optional<std::vector<uint8_t>>&)> cb =
            {});
    // Deletes the file when it exists.
    static Task<> DeleteFile(std::string path, std::function<void(const std::string&)> cb = {});
    // Deletes each existing file in order; the first error ends the loop.
    static Task<> DeleteAllFiles(std::vector<std::string> paths,
                                 std::function<void(const std::vector<std::string>&)> cb = {});
    // Deletes the folder when it exists: with `recursive` also its contents, without it only
    // an empty folder.
    static Task<> DeleteDirectory(std::string path, bool recursive,
                                  std::function<void(const std::string&)> cb = {});

    // The byte lengths of all files below the folder, added up. Throws on error (missing folder).
    static int64_t GetDirectorySize(const std::string& directoryPath);
    // The folder's files by name; with `recursive` followed by each subfolder's files gathered
    // the same way. An error ends the gathering and returns what was gathered so far.
    static std::vector<std::string> GetAllFilesInDirectory(const std::string& directoryPath,
                                                           bool recursive);
    // Each subfolder by name, with `recursive` followed by its own subfolders (depth first).
    // An error ends the gathering and returns what was gathered so far.
    static std::vector<std::string> GetAllDirectoriesInDirectory(const std::string& directoryPath,
                                                                 bool recursive);
    // `fileName` without the characters that file systems or shells reject in a name.
    static std::string CorrectFileName(std::string_view fileName);

    // Orders paths by creation time, earlier first (birth time where the file system keeps one,
    // else the earlier of change and modification time); equal times by path.
    struct CreationTimeComparer {
        bool operator()(const std::string& a, const std::string& b) const;
    };
};

}  // namespace tollavex
