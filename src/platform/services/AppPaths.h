#pragma once

#include <filesystem>
#include <string>

namespace tollavex {

// The persistent data folder and the shipped assets folder, for everything that reads or
// writes files. Set once at start-up (from --data-dir / --assets-dir); defaults are
// $XDG_DATA_HOME/tollavex (or ~/.local/share/tollavex) and the shipped assets folder below.
class AppPaths {
  public:
    static std::string PersistentDataPath();
    static std::string ShippedAssetsPath();
    static void SetPersistentDataPath(std::string path);
    static void SetShippedAssetsPath(std::string path);
    static std::string DefaultPersistentDataPath();
    // An installed program's assets lie next to its prefix (<prefix>/share/tollavex beside
    // <prefix>/bin/tollavex); a program in the build folder, which has none there, uses the
    // assets folder of the source tree. `executable` is the running program's path.
    static std::string DefaultShippedAssetsPath(const std::filesystem::path& executable);
    // The running program's path from /proc/self/exe; empty when it cannot be read.
    static std::filesystem::path RunningExecutable();
};

}  // namespace tollavex
