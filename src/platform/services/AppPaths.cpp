#include "platform/services/AppPaths.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace tollavex {

namespace {

struct Paths {
    std::mutex mutex;
    std::string data;
    std::string assets;
};

Paths& State() {
    static Paths paths;
    return paths;
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace

std::string AppPaths::DefaultPersistentDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return WithoutTrailingSlash(xdg) + "/tollavex";
    if (const char* home = std::getenv("HOME"); home && *home)
        return WithoutTrailingSlash(home) + "/.local/share/tollavex";
    return "/tmp/tollavex";
}

std::string AppPaths::DefaultShippedAssetsPath(const std::filesystem::path& executable) {
    if (!executable.empty()) {
        const auto installed =
            (executable.parent_path() / TOLLAVEX_INSTALLED_ASSETS_FROM_BIN).lexically_normal();
        std::error_code error;
        if (std::filesystem::is_directory(installed, error))
            return WithoutTrailingSlash(installed.string());
    }
    return TOLLAVEX_ASSETS_DIR;
}

std::filesystem::path AppPaths::RunningExecutable() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

std::string AppPaths::PersistentDataPath() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.data.empty())
        s.data = DefaultPersistentDataPath();
    return s.data;
}

std::string AppPaths::ShippedAssetsPath() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.assets.empty())
        s.assets = DefaultShippedAssetsPath(RunningExecutable());
    return s.assets;
}

void AppPaths::SetPersistentDataPath(std::string path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.data = WithoutTrailingSlash(std::move(path));
}

void AppPaths::SetShippedAssetsPath(std::string path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.assets = WithoutTrailingSlash(std::move(path));
}

}  // namespace tollavex
