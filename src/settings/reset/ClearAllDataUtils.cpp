#include "settings/reset/ClearAllDataUtils.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/data/DataController.h"
#include "core/singleton/Singleton.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/Log.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PreferenceStore.h"
#include "storage/FileUtils.h"

namespace tollavex {

namespace fs = std::filesystem;

namespace {

// The real place of `path`, links and dots resolved; empty when it cannot be resolved.
fs::path Resolved(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::canonical(path, error);
    return error ? fs::path() : resolved;
}

// True when `inner` is `outer` or lies below it.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    auto [outerEnd, innerAt] =
        std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return outerEnd == outer.end();
}

bool HoldsAnAppEntry(const fs::path& folder) {
    return std::any_of(ClearAllDataUtils::APP_ENTRIES.begin(), ClearAllDataUtils::APP_ENTRIES.end(),
                       [&](std::string_view name) {
                           std::error_code error;
                           return fs::exists(fs::symlink_status(folder / name, error));
                       });
}

}  // namespace

ClearAllDataUtils::Target ClearAllDataUtils::RunningApp() {
    return {AppPaths::PersistentDataPath(), &PreferenceStore::Default(), true};
}

std::string ClearAllDataUtils::ProblemWithDataFolder(const std::string& dataFolder) {
    if (dataFolder.empty())
        return "no data folder given";
    std::error_code error;
    if (!fs::is_directory(dataFolder, error))
        return dataFolder + " is not a folder";
    const fs::path folder = Resolved(dataFolder);
    if (folder.empty())
        return "cannot resolve " + dataFolder;
    if (folder == folder.root_path())
        return dataFolder + " is the root of the file system";
    if (const char* home = std::getenv("HOME"); home && *home) {
        const fs::path homeFolder = Resolved(home);
        if (!homeFolder.empty() && IsWithin(homeFolder, folder))
            return dataFolder + " is the home folder or holds it";
    }
    if (!HoldsAnAppEntry(folder))
        return dataFolder + " holds no saved record and none of the app's folders";
    return {};
}

ClearAllDataUtils::Plan ClearAllDataUtils::PlanFor(const std::string& dataFolder) {
    const std::string folder = Resolved(dataFolder).string();
    Plan plan;
    // Linked folders are neither listed as files nor entered: the link itself goes.
    plan.files = FileUtils::GetAllFilesInDirectory(folder, true);
    for (const std::string& inside : FileUtils::GetAllDirectoriesInDirectory(folder, false)) {
        std::error_code error;
        if (fs::is_symlink(inside, error))
            plan.files.push_back(inside);
        else
            plan.folders.push_back(inside);
    }
    return plan;
}

Task<bool> ClearAllDataUtils::ClearAllData() {
    return ClearAllData(RunningApp());
}

Task<bool> ClearAllDataUtils::ClearAllData(Target target) {
    if (const std::string problem = ProblemWithDataFolder(target.dataFolder); !problem.empty()) {
        Log::Error("Not clearing data: " + problem);
        co_return false;
    }
    if (target.preferences) {
        target.preferences->DeleteAll();
        target.preferences->Save();
    }
    Plan plan = PlanFor(target.dataFolder);
    co_await FileUtils::DeleteAllFiles(std::move(plan.files));
    for (std::string& folder : plan.folders)
        co_await FileUtils::DeleteDirectory(std::move(folder), true);
    if (target.runningApp) {
        co_await Until{[] { return DataController::FindLoaded() != nullptr; }};
        DataController::FindLoaded()->ResetSavedData();
    }
    Log::Info("Cleared All Data");
    co_return true;
}

}  // namespace tollavex
