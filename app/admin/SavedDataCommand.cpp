#include "SavedDataCommand.h"

#include <filesystem>
#include <ostream>
#include <string>

#include "AdminCommand.h"
#include "core/data/SavedDataFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace tollavex {

namespace {

std::string Plural(size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

int RunSavedDataCommand(std::span<const std::string_view> args, std::ostream& out,
                        std::ostream& err) {
    if (args.size() != 2 || args[0] != "check") {
        err << "tollavex-admin: expected 'saved-data check FILE'\nusage:\n" << savedDataUsage;
        return adminExitUsage;
    }
    const std::string path(args[1]);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        err << "tollavex-admin: cannot read " << path << ": no such file\n";
        return adminExitFailure;
    }
    if (std::filesystem::is_directory(path, ec)) {
        err << "tollavex-admin: cannot read " << path << ": it is a folder\n";
        return adminExitFailure;
    }

    Log::SetPrintLevel(LogLevel::Error);
    Engine engine;
    auto read = SavedDataFile::Read(path);
    engine.RunUntil([&] { return read.IsCompleted(); }, 1'000'000);
    const SavedDataReadResult& result = read.Result();

    switch (result.state) {
        case SavedDataFileState::Empty:
            out << "0 cards, 0 teams (the file is empty: the app keeps it aside and starts with a "
                   "fresh record)\n";
            return adminExitOk;
        case SavedDataFileState::Damaged:
            err << "tollavex-admin: cannot read " << path << ": " << result.error << "\n";
            return adminExitFailure;
        case SavedDataFileState::Missing:
            err << "tollavex-admin: cannot read " << path << ": no such file\n";
            return adminExitFailure;
        case SavedDataFileState::Loaded: {
            const SavedData& data = *result.data;
            size_t cards = data.customizedCards ? data.customizedCards->size() : 0;
            size_t teams = data.customizedTeams ? data.customizedTeams->size() : 0;
            out << Plural(cards, "card") << ", " << Plural(teams, "team") << "\n";
            if (!result.changes.empty())
                out << "read with changes (the app keeps a copy of the file aside):\n";
            for (const std::string& change : result.changes)
                out << "  " << change << "\n";
            return adminExitOk;
        }
    }
    return adminExitFailure;
}

}  // namespace tollavex
