/*
 * Works out which picture folders a desktop user has and which pictures lie in them. Default
 * resolves three folders through UserFolder, which falls back from the environment to
 * user-dirs.dirs to a usual name, and keeps those that exist. A path from that list goes to
 * ListPictures, and a path from there to LoadThumbnail. Nothing is cached, so each call reads the
 * disk afresh.
 */
#include "platform/media/GalleryFolders.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/media/MediaPicture.h"

namespace tollavex {

namespace fs = std::filesystem;

namespace {

// Unset and empty HOME both come back as "", which callers building a default path test first, so
// they never make "/Pictures" at the root.
std::string Home() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : "";
}

std::string ConfigHome() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return config;
    return Home().empty() ? "" : Home() + "/.config";
}

// KEY="$HOME/Pictures" from user-dirs.dirs; empty when it is not there.
std::string FromUserDirs(const std::string& key) {
    const std::string config = ConfigHome();
    if (config.empty())
        return {};
    std::ifstream file(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(file, line)) {
        if (!line.starts_with(key + "=\""))
            continue;
        // For XDG_PICTURES_DIR the first 16 + 2 characters are cut, leaving $HOME/Pictures and the
        // closing quote. The quote goes next, then the five characters of $HOME give way to the
        // real folder.
        std::string value = line.substr(key.size() + 2);
        if (const auto end = value.rfind('"'); end != std::string::npos)
            value.resize(end);
        if (value.starts_with("$HOME"))
            value = Home() + value.substr(5);
        return value;
    }
    return {};
}

std::string UserFolder(const std::string& key, const std::string& usualName) {
    if (const char* set = std::getenv(key.c_str()); set && *set)
        return set;
    if (std::string listed = FromUserDirs(key); !listed.empty())
        return listed;
    return Home().empty() ? "" : Home() + "/" + usualName;
}

bool IsPicture(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

}  // namespace

std::vector<GalleryFolder> GalleryFolders::Default() {
    const std::pair<const char*, std::string> wanted[] = {
        {"Pictures", UserFolder("XDG_PICTURES_DIR", "Pictures")},
        {"Downloads", UserFolder("XDG_DOWNLOAD_DIR", "Downloads")},
        {"Desktop", UserFolder("XDG_DESKTOP_DIR", "Desktop")},
    };
    std::vector<GalleryFolder> folders;
    for (const auto& [title, path] : wanted) {
        std::error_code error;
        if (path.empty() || !fs::is_directory(path, error))
            continue;
        // Compared in canonical form, so two settings that reach one folder through a link or ".."
        // give one entry, under the earlier title.
        const std::string canonical = fs::weakly_canonical(path, error).string();
        const bool seen = std::any_of(folders.begin(), folders.end(),
                                      [&](const GalleryFolder& f) { return f.path == canonical; });
        if (!seen)
            folders.push_back({title, canonical});
    }
    return folders;
}

std::vector<std::string> GalleryFolders::ListPictures(const std::string& folder) {
    std::vector<std::pair<fs::file_time_type, std::string>> found;
    std::error_code error;
    // A folder that cannot be opened sets the error and skips the loop; an error midway ends it
    // and keeps what was found.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored) || !IsPicture(it->path()))
            continue;
        const auto written = it->last_write_time(ignored);
        // A file that vanished since it was listed has no time to sort by and is left out.
        if (!ignored)
            found.emplace_back(written, it->path().string());
    }
    // Newest first; the same time keeps name order, so the grid does not shuffle.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<std::string> paths;
    for (auto& entry : found)
        paths.push_back(std::move(entry.second));
    return paths;
}

std::shared_ptr<Texture> GalleryFolders::LoadThumbnail(const std::string& path, int maxSize) {
    return MediaPicture::LoadPicture(path, maxSize);
}

}  // namespace tollavex
