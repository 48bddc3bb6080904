#pragma once

#include <string>

namespace tollavex {

// The persistent data folder and the shipped assets folder. Set once at start-up (from
// --data-dir / --assets-dir); defaults are $XDG_DATA_HOME/tollavex (or ~/.local/share/tollavex)
// and the assets folder of the build.
class AppPaths {
  public:
    static std::string PersistentDataPath();
    static std::string ShippedAssetsPath();
    static void SetPersistentDataPath(std::string path);
    static void SetShippedAssetsPath(std::string path);
    static std::string DefaultPersistentDataPath();
};

}  // namespace tollavex
