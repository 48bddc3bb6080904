#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/DataController.h"
#include "platform/engine/Task.h"
#include "platform/services/remoteconfig/RemoteConfigService.h"

namespace tollavex {

class PreferenceStore;

// The data reset: wipes the preference store and the app's data folder, and gives a running
// app a fresh saved record. No screen offers it; the maintenance command runs it.
//
// It refuses any folder that is not plainly the app's own (the root, the home folder or one
// above it, a folder holding none of the app's entries), and it never follows a symbolic link
// out of the folder: links are deleted, never what they point to.
class ClearAllDataUtils {
  public:
    ClearAllDataUtils() = delete;

    // The names the app gives the entries of its data folder: the saved record, the card and
    // team pictures, the draft cards, the picture cache, the remote configuration's cache.
    // One of them marks a folder as the app's.
    static constexpr std::array<std::string_view, 7> APP_ENTRIES = {
        "savedData",    "CustomizedCards", "CustomizedTeams", "DraftGameCards",
        "PlayerImages", "PictureCache",    "RemoteConfig",
    };

    struct Target {
        std::string dataFolder;
        PreferenceStore* preferences = nullptr;
        // Whether to wait for the running app's data controller and give it a fresh record.
        bool runningApp = true;
    };

    // What a reset of `dataFolder` deletes, in order: every file below it (links included),
    // then each folder directly inside it with all it holds.
    struct Plan {
        std::vector<std::string> files;
        std::vector<std::string> folders;
    };

    // The running app's data folder and preference store.
    static Target RunningApp();
    // Why `dataFolder` must not be cleared; empty when it may.
    static std::string ProblemWithDataFolder(const std::string& dataFolder);
    // The plan for a folder that passed the check.
    static Plan PlanFor(const std::string& dataFolder);

    // Clears the running app; false, with nothing touched, when its folder is refused.
    static Task<bool> ClearAllData();
    static Task<bool> ClearAllData(Target target);
};

}  // namespace tollavex
