#pragma once

#include <string>

#include "platform/engine/Task.h"

namespace tollavex {

// Files shipped with the app (AppPaths::ShippedAssetsPath()) and their persistent copies
// (AppPaths::PersistentDataPath()), which the app may change. `fileName` is relative to those
// folders and may name subfolders, but must stay inside them: an absolute name or a ".."
// component fails the task.
class ShippedAssetsUtils {
  public:
    ShippedAssetsUtils() = delete;

    // The path of the persistent copy of `fileName`, made from the shipped file first when it
    // does not exist yet. An existing copy is kept as it is: the app writes its changes there,
    // and copying the shipped file again at every start would lose them. Fails when the
    // shipped file cannot be read or the copy cannot be written.
    static Task<std::string> GetFinalPathOnDevice(std::string fileName);

    // Replaces the file at `filepath` (atomically) with the shipped file `fileName`, on a
    // background task. Fails when the shipped file cannot be read or `filepath` written.
    static Task<> CopyFromShippedAssetsToFilePath(std::string fileName, std::string filepath);

  private:
    static void CopyNow(const std::string& fileName, const std::string& filepath);
};

}  // namespace tollavex
