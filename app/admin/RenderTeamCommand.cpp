#include "RenderTeamCommand.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "AdminCommand.h"
#include "FlagValues.h"
#include "core/data/DataController.h"
#include "core/singleton/SceneName.h"
#include "core/singleton/Singleton.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/AppPaths.h"
#include "scenes/AppRuntime.h"
#include "teams/editor/AddEditTeamSceneManager.h"
#include "teams/editor/CustomizedTeamUtils.h"

namespace tollavex {

namespace {

namespace fs = std::filesystem;

// Frames the app may take to load its data, open the editor and draw, at 60 a second.
constexpr int MAX_FRAMES = 60 * 60;

struct RenderTeamArgs {
    std::string dataDir;
    std::string out;
    int64_t team = 0;
};

std::optional<RenderTeamArgs> ParseArgs(std::span<const std::string_view> args, std::ostream& err) {
    RenderTeamArgs parsed;
    const bool read = ReadFlagValues(args, err, [&](std::string_view flag, std::string_view value) {
        if (flag == "--data-dir") {
            parsed.dataDir = value;
        } else if (flag == "--out") {
            parsed.out = value;
        } else if (flag == "--team") {
            const std::optional<int64_t> team = ParseWholeNumber(value);
            if (!team || *team == 0) {
                err << "tollavex-admin: --team needs a team id (a whole number other than 0), not '"
                    << value << "'\n";
                return FlagTaken::REFUSED;
            }
            parsed.team = *team;
        } else {
            return FlagTaken::UNKNOWN;
        }
        return FlagTaken::TAKEN;
    });
    if (!read)
        return std::nullopt;
    if (parsed.dataDir.empty() || parsed.out.empty() || parsed.team == 0) {
        err << "tollavex-admin: render-team needs --data-dir, --team and --out\n";
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

int RunRenderTeamCommand(std::span<const std::string_view> args, std::ostream& out,
                         std::ostream& err) {
    auto parsed = ParseArgs(args, err);
    if (!parsed) {
        err << "usage:\n" << renderTeamUsage;
        return adminExitUsage;
    }
    std::error_code ec;
    if (!fs::is_directory(parsed->dataDir, ec)) {
        err << "tollavex-admin: " << parsed->dataDir << " is no data folder\n";
        return adminExitFailure;
    }
    const std::string target = fs::absolute(parsed->out, ec).string();

    const std::string previousData = AppPaths::PersistentDataPath();
    AppPaths::SetPersistentDataPath(parsed->dataDir);
    struct Restore {
        std::string data;
        ~Restore() { AppPaths::SetPersistentDataPath(data); }
    } restore{previousData};

    Log::SetPrintLevel(LogLevel::Error);
    AudioDevice::ConfigureDefault({.silent = true});
    AppRuntime app({.fixedDeltaTime = 1.0 / 60.0});
    Engine& engine = app.GetEngine();
    engine.Scenes().LoadScene(SceneName::MAIN);
    const bool loaded =
        engine.RunUntil([] { return DataController::FindLoaded() != nullptr; }, MAX_FRAMES);
    if (!loaded) {
        err << "tollavex-admin: the saved data in " << parsed->dataDir << " did not load\n";
        return adminExitFailure;
    }
    if (!CustomizedTeamUtils::FindCustomizedTeam(parsed->team)) {
        err << "tollavex-admin: " << parsed->dataDir << " has no team " << parsed->team << "\n";
        return adminExitFailure;
    }

    // The editor as the fan opens the team, and the picture its save takes; nothing is saved.
    AddEditTeamSceneManager::tempCustomizedTeamId = parsed->team;
    engine.Scenes().LoadScene(SceneName::ADD_EDIT_TEAM);
    AddEditTeamSceneManager* editor = nullptr;
    const bool opened = engine.RunUntil(
        [&] {
            editor = nullptr;
            if (Scene* scene = engine.Scenes().GetSceneByName(SceneName::ADD_EDIT_TEAM))
                for (const auto& object : scene->GetAllObjects())
                    if (auto* found = object->GetComponent<AddEditTeamSceneManager>())
                        editor = found;
            return editor && editor->IsInitialized();
        },
        MAX_FRAMES);
    AddEditTeamSceneManager::tempCustomizedTeamId = 0;
    if (!opened) {
        err << "tollavex-admin: the team editor did not open team " << parsed->team << "\n";
        return adminExitFailure;
    }
    const auto written = editor->StartTeamPicture(target);
    engine.RunUntil([&] { return written->has_value(); }, MAX_FRAMES);
    engine.DrainPendingWork();
    if (!written->value_or(false) || !fs::exists(target, ec)) {
        err << "tollavex-admin: cannot write " << target << "\n";
        return adminExitFailure;
    }
    out << target << "\n";
    return adminExitOk;
}

}  // namespace tollavex
