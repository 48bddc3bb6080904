#include "CheckTablesCommand.h"

#include <stdlib.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "AdminCommand.h"
#include "AssetsOptions.h"
#include "core/data/DataController.h"
#include "core/data/ReferenceTables.h"
#include "core/singleton/SingletonEntry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/AppPaths.h"

namespace tollavex {

namespace {

// Loading takes well under a second; this only stops a broken build from hanging the tool.
constexpr std::chrono::seconds LOAD_TIME_LIMIT{120};

// An empty data folder of the tool's own, so no saved record of the user's is read or written.
class ScratchDataFolder {
  public:
    ScratchDataFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tollavex-check-tables-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        path = pattern;
    }
    ~ScratchDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    std::string path;
};

// What the controller read, in the order it is printed.
struct Report {
    bool initialized = false;
    std::vector<std::pair<std::string, size_t>> tables;
    std::vector<std::pair<std::string, size_t>> pools;
    // Edition number → players in the men's and the women's table.
    std::map<int, std::pair<size_t, size_t>> editions;
    std::vector<SkippedRow> skippedRows;
    std::vector<RepairedText> repairedTexts;
    // What makes the tables unfit to ship, in plain words.
    std::vector<std::string> problems;
};

// A player table must give players, and most of its rows must be players: a table that does
// not is the wrong file or a damaged one, though the app still starts on it.
void CheckPlayerTable(const std::string& table, size_t players, size_t rows,
                      std::vector<std::string>& problems) {
    if (rows == 0)
        problems.push_back(table + ": the table has no rows after its header");
    else if (players == 0)
        problems.push_back(table + ": none of its " + std::to_string(rows) + " rows is a player");
    else if (players * 2 < rows)
        problems.push_back(table + ": only " + std::to_string(players) + " of its " +
                           std::to_string(rows) + " rows are players");
}

size_t SkippedIn(const DataController& controller, const std::string& table) {
    size_t count = 0;
    for (const SkippedRow& row : controller.SkippedRows())
        count += row.table == table;
    return count;
}

Report Describe(const DataController& controller) {
    Report report;
    report.initialized = controller.IsInitialized();
    report.tables = {
        {"malePlayers", controller.VornMalePlayers().size() + SkippedIn(controller, "malePlayers")},
        {"femalePlayers",
         controller.VornFemalePlayers().size() + SkippedIn(controller, "femalePlayers")},
        {"maleTeams", controller.VornMaleTeams().size()},
        {"femaleTeams", controller.VornFemaleTeams().size()},
        {"maleCoaches", controller.VornMaleCoaches().size()},
        {"femaleCoaches", controller.VornFemaleCoaches().size()},
    };
    report.pools = {
        {"VornPlayers", controller.VornPlayers().size()},
        {"VornMalePlayers", controller.VornMalePlayers().size()},
        {"VornFemalePlayers", controller.VornFemalePlayers().size()},
        {"VornEFIGSPlayers", controller.VornEFIGSPlayers().size()},
        {"VornTopRatedPlayers", controller.VornTopRatedPlayers().size()},
    };
    for (const VornPlayer& player : controller.VornPlayers()) {
        auto& counts = report.editions[static_cast<int>(player.vornVersion)];
        ++(player.isMale ? counts.first : counts.second);
    }
    report.skippedRows = controller.SkippedRows();
    report.repairedTexts = controller.RepairedTexts();
    CheckPlayerTable("malePlayers", controller.VornMalePlayers().size(), report.tables[0].second,
                     report.problems);
    CheckPlayerTable("femalePlayers", controller.VornFemalePlayers().size(),
                     report.tables[1].second, report.problems);
    return report;
}

void PrintText(const Report& report, std::ostream& out) {
    for (const auto& [table, rows] : report.tables)
        out << table << ": " << rows << " rows\n";
    for (const auto& [pool, size] : report.pools)
        out << pool << ": " << size << " players\n";
    for (const auto& [edition, counts] : report.editions)
        out << "edition " << edition << ": " << counts.first << " male, " << counts.second
            << " female\n";
    for (const SkippedRow& row : report.skippedRows)
        out << "skipped " << row.table << " row " << row.row << ": " << row.reason << "\n";
    for (const RepairedText& text : report.repairedTexts)
        out << "repaired " << text.table << " row " << text.row << " column " << text.column << ": "
            << text.what << "\n";
    out << "initialized: " << (report.initialized ? "yes" : "no") << "\n";
}

void PrintJson(const Report& report, std::ostream& out) {
    nlohmann::ordered_json json;
    json["initialized"] = report.initialized;
    json["tables"] = nlohmann::ordered_json::object();
    for (const auto& [table, rows] : report.tables)
        json["tables"][table] = rows;
    json["pools"] = nlohmann::ordered_json::object();
    for (const auto& [pool, size] : report.pools)
        json["pools"][pool] = size;
    json["editions"] = nlohmann::ordered_json::object();
    for (const auto& [edition, counts] : report.editions)
        json["editions"][std::to_string(edition)] = {{"male", counts.first},
                                                     {"female", counts.second}};
    json["skippedRows"] = nlohmann::ordered_json::array();
    for (const SkippedRow& row : report.skippedRows)
        json["skippedRows"].push_back(
            {{"table", row.table}, {"row", row.row}, {"reason", row.reason}});
    json["repairedTexts"] = nlohmann::ordered_json::array();
    for (const RepairedText& text : report.repairedTexts)
        json["repairedTexts"].push_back({{"table", text.table},
                                         {"row", text.row},
                                         {"column", text.column},
                                         {"what", text.what}});
    json["problems"] = report.problems;
    out << json.dump() << "\n";
}

// The controller registered and loading as in the main scene, stepped until it is done.
Report LoadHeadless(const ReferenceTables& tables) {
    ScratchDataFolder dataFolder;
    AppPaths::SetPersistentDataPath(dataFolder.path);
    Engine engine{EngineOptions{.fixedDeltaTime = 0.0}};
    DataController* controller = nullptr;
    {
        Engine::ActivationScope scope(engine);
        SceneObject& object = engine.Scenes().GetKeptScene().CreateObject("DataController");
        controller = &object.AddComponent<DataController>();
        tables.SetOn(*controller);
        object.AddComponent<SingletonEntry>().entry = *controller;
    }
    const auto deadline = std::chrono::steady_clock::now() + LOAD_TIME_LIMIT;
    engine.RunUntil(
        [&] { return controller->IsInitialized() || std::chrono::steady_clock::now() > deadline; },
        INT_MAX);
    return Describe(*controller);
}

}  // namespace

int RunCheckTablesCommand(std::span<const std::string_view> args, std::ostream& out,
                          std::ostream& err) {
    const std::optional<AssetsOptions> options = ParseAssetsOptions(args, err, checkTablesUsage);
    if (!options)
        return adminExitUsage;

    // The tool's own lines say what went wrong; the log adds only its errors.
    Log::SetPrintLevel(LogLevel::Error);
    const ReferenceTables tables = ReferenceTables::Load(options->assetsDir);
    for (const std::string& error : tables.errors)
        err << "tollavex-admin: cannot read " << error << "\n";

    const Report report = LoadHeadless(tables);
    if (options->json)
        PrintJson(report, out);
    else
        PrintText(report, out);
    if (!report.initialized)
        err << "tollavex-admin: the tables did not finish loading\n";
    for (const std::string& problem : report.problems)
        err << "tollavex-admin: " << problem << "\n";
    return tables.errors.empty() && report.initialized && report.problems.empty()
               ? adminExitOk
               : adminExitFailure;
}

}  // namespace tollavex
