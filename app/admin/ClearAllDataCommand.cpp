#include "ClearAllDataCommand.h"

#include <optional>
#include <ostream>
#include <string>

#include "AdminCommand.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PreferenceStore.h"
#include "settings/reset/ClearAllDataUtils.h"

namespace tollavex {

namespace {

struct ClearOptions {
    std::string dataDir = AppPaths::DefaultPersistentDataPath();
    bool yes = false;
};

std::optional<ClearOptions> ParseOptions(std::span<const std::string_view> args,
                                         std::ostream& err) {
    ClearOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--yes") {
            options.yes = true;
        } else if (args[i] == "--data-dir" && i + 1 < args.size()) {
            options.dataDir = std::string(args[++i]);
        } else {
            err << "tollavex-admin: clear-all-data does not take '" << args[i] << "'\nusage:\n"
                << clearAllDataUsage;
            return std::nullopt;
        }
    }
    return options;
}

std::string Counted(size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

int RunClearAllDataCommand(std::span<const std::string_view> args, std::ostream& out,
                           std::ostream& err) {
    const auto options = ParseOptions(args, err);
    if (!options)
        return adminExitUsage;
    if (const std::string problem = ClearAllDataUtils::ProblemWithDataFolder(options->dataDir);
        !problem.empty()) {
        err << "tollavex-admin: not clearing: " << problem << "\n";
        return adminExitFailure;
    }
    const std::string preferences = PreferenceStore::DefaultFilePath();
    const ClearAllDataUtils::Plan plan = ClearAllDataUtils::PlanFor(options->dataDir);
    if (!options->yes) {
        out << "Would delete every preference in " << preferences << ",\n";
        out << Counted(plan.files.size(), "file") << ":\n";
        for (const std::string& file : plan.files)
            out << "  " << file << "\n";
        out << "and " << Counted(plan.folders.size(), "folder") << " with all they hold:\n";
        for (const std::string& folder : plan.folders)
            out << "  " << folder << "\n";
        out << "Nothing was changed; add --yes to delete them.\n";
        return adminExitOk;
    }

    Log::SetPrintLevel(LogLevel::Error);
    Engine engine;
    PreferenceStore store(preferences);
    auto cleared = ClearAllDataUtils::ClearAllData(
        {.dataFolder = options->dataDir, .preferences = &store, .runningApp = false});
    engine.RunUntil([&] { return cleared.IsCompleted(); }, 1'000'000);
    if (!cleared.IsCompleted() || cleared.IsFaulted() || !cleared.Result()) {
        err << "tollavex-admin: clearing " << options->dataDir << " did not finish\n";
        return adminExitFailure;
    }
    out << "Deleted " << Counted(plan.files.size(), "file") << " and "
        << Counted(plan.folders.size(), "folder") << " from " << options->dataDir
        << ", and every preference in " << preferences << ".\n";
    return adminExitOk;
}

}  // namespace tollavex
