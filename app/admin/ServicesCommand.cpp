#include "ServicesCommand.h"

#include <exception>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AdminCommand.h"
#include "cloud/CloudSavedData.h"
#include "cloud/PlatformSavedGameSync.h"
#include "platform/services/AppPaths.h"
#include "platform/services/gameservices/GameServicesDefinitions.h"
#include "platform/services/gameservices/GameServicesFolder.h"
#include "platform/services/gameservices/GameServicesSettings.h"
#include "platform/services/gameservices/PlayerName.h"
#include "storage/ByteArrayUtils.h"
#include "storage/nrbf/NrbfError.h"
#include "storage/text/Utf8Text.h"

namespace tollavex {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* PREFIX = "tollavex-admin services: ";

int UsageError(std::ostream& err, const std::string& message) {
    err << PREFIX << message << "\nusage:\n" << servicesUsage;
    return adminExitUsage;
}

struct Arguments {
    std::optional<std::string> folder;
    bool json = false;
    std::vector<std::string> words;
};

std::optional<Arguments> Parse(std::span<const std::string_view> args, bool allowJson,
                               std::ostream& err) {
    Arguments parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--services-dir") {
            if (parsed.folder || i + 1 == args.size() || args[i + 1].empty()) {
                UsageError(err, "--services-dir needs one folder");
                return std::nullopt;
            }
            parsed.folder = std::string(args[++i]);
        } else if (allowJson && args[i] == "--json" && !parsed.json) {
            parsed.json = true;
        } else if (args[i].starts_with("--")) {
            UsageError(err, "unknown option '" + std::string(args[i]) + "'");
            return std::nullopt;
        } else {
            parsed.words.emplace_back(args[i]);
        }
    }
    return parsed;
}

GameServicesFolder FolderOf(const Arguments& arguments) {
    return GameServicesFolder(GameServicesSettings::Resolve(arguments.folder, std::nullopt).folder);
}

// The shipped definitions, for titles; empty lists when they cannot be read.
GameServicesDefinitions Definitions() {
    std::string error;
    auto definitions = GameServicesDefinitions::Load(
        AppPaths::ShippedAssetsPath() + "/services/definitions.json", error);
    return definitions ? *definitions : GameServicesDefinitions{};
}

// The cloud record in the app's slot, or why there is none to show.
Json SlotRecord(const GameServicesFolder& folder, const std::string& slot) {
    if (slot != PlatformSavedGameSync::SAVED_GAME_NAME)
        return nullptr;
    try {
        const auto bytes = folder.ReadSlot(slot);
        if (!bytes || bytes->empty())
            return {{"error", "the slot is empty"}};
        const auto record = ByteArrayUtils::ByteArrayToObject<CloudSavedData>(*bytes);
        return record ? Json(*record) : Json{{"error", "the stream holds no record"}};
    } catch (const NrbfFormatError& e) {
        return {{"error", std::string("not a cloud record: ") + e.what()}};
    }
}

Json Describe(const GameServicesFolder& folder) {
    const GameServicesDefinitions definitions = Definitions();
    Json json;
    json["folder"] = folder.Path();
    const auto player = folder.LoadPlayer();
    json["player"] = player ? Json(*player) : Json(nullptr);

    auto progress = folder.LoadAchievements();
    Json achievements = Json::array();
    for (const auto& definition : definitions.achievements) {
        const auto found = progress.find(definition.id);
        achievements.push_back({{"id", definition.id},
                                {"title", definition.title},
                                {"progress", found == progress.end() ? 0.0 : found->second}});
        if (found != progress.end())
            progress.erase(found);
    }
    for (const auto& [id, value] : progress)  // kept by the folder, unknown to this app
        achievements.push_back({{"id", id}, {"title", nullptr}, {"progress", value}});
    json["achievements"] = achievements;

    auto boards = folder.LoadLeaderboards();
    Json leaderboards = Json::array();
    const auto describeBoard = [&](const std::string& id, const Json& title) {
        Json scores = Json::array();
        if (const auto found = boards.find(id); found != boards.end()) {
            int rank = 0;
            for (const auto& entry : found->second)
                scores.push_back(
                    {{"rank", ++rank}, {"player", entry.player}, {"score", entry.score}});
            boards.erase(found);
        }
        leaderboards.push_back({{"id", id}, {"title", title}, {"scores", scores}});
    };
    for (const auto& definition : definitions.leaderboards)
        describeBoard(definition.id, definition.title);
    while (!boards.empty())
        describeBoard(boards.begin()->first, nullptr);
    json["leaderboards"] = leaderboards;

    Json slots = Json::array();
    for (const auto& slot : folder.ListSlots())
        slots.push_back(
            {{"name", slot.name}, {"size", slot.size}, {"record", SlotRecord(folder, slot.name)}});
    json["slots"] = slots;
    return json;
}

void PrintText(const Json& json, std::ostream& out) {
    out << "Services folder: " << json["folder"].get<std::string>() << "\n";
    out << "Player: "
        << (json["player"].is_null() ? std::string("none (signed out)")
                                     : json["player"].get<std::string>())
        << "\n";
    out << "Achievements:\n";
    for (const Json& achievement : json["achievements"]) {
        const double progress = achievement["progress"].get<double>();
        const std::string title = achievement["title"].is_null()
                                      ? std::string("(unknown)")
                                      : achievement["title"].get<std::string>();
        out << "  " << title << " (" << achievement["id"].get<std::string>() << "): "
            << (progress >= 100 ? std::string("unlocked")
                                : std::to_string(static_cast<int>(progress)) + "%")
            << "\n";
    }
    out << "Leaderboards:\n";
    for (const Json& board : json["leaderboards"]) {
        const std::string title =
            board["title"].is_null() ? std::string("(unknown)") : board["title"].get<std::string>();
        out << "  " << title << " (" << board["id"].get<std::string>() << ")"
            << (board["scores"].empty() ? ": no scores" : "") << "\n";
        for (const Json& score : board["scores"])
            out << "    " << score["rank"].get<int>() << ". " << score["player"].get<std::string>()
                << " " << score["score"].get<int64_t>() << "\n";
    }
    out << "Slots:" << (json["slots"].empty() ? " none" : "") << "\n";
    for (const Json& slot : json["slots"]) {
        out << "  " << slot["name"].get<std::string>() << ": " << slot["size"].get<uint64_t>()
            << " bytes";
        const Json& record = slot["record"];
        if (record.contains("error"))
            out << ", " << record["error"].get<std::string>();
        else if (!record.is_null())
            out << ", cloud record " << record.dump();
        out << "\n";
    }
}

int Show(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    const auto parsed = Parse(args, true, err);
    if (!parsed)
        return adminExitUsage;
    if (!parsed->words.empty())
        return UsageError(err, "show takes no words, found '" + parsed->words.front() + "'");
    const Json json = Describe(FolderOf(*parsed));
    if (parsed->json)
        out << json.dump(2) << "\n";
    else
        PrintText(json, out);
    return adminExitOk;
}

int SignIn(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    const auto parsed = Parse(args, false, err);
    if (!parsed)
        return adminExitUsage;
    if (parsed->words.size() != 1)
        return UsageError(err, "sign-in needs one NAME");
    const std::string& typed = parsed->words.front();
    const std::optional<std::string> name =
        IsWellFormedUtf8(typed) ? ToPlayerName(typed) : std::nullopt;
    if (!name)
        return UsageError(err, "a player name is 1 to " +
                                   std::to_string(MAX_PLAYER_NAME_CHARACTERS) +
                                   " characters of UTF-8 text, not '" + typed + "'");
    const GameServicesFolder folder = FolderOf(*parsed);
    folder.StorePlayer(*name);
    out << "Signed in as " << *name << " in " << folder.Path() << "\n";
    return adminExitOk;
}

int SignOut(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    const auto parsed = Parse(args, false, err);
    if (!parsed)
        return adminExitUsage;
    if (!parsed->words.empty())
        return UsageError(err, "sign-out takes no NAME");
    const GameServicesFolder folder = FolderOf(*parsed);
    const auto player = folder.LoadPlayer();
    folder.ForgetPlayer();
    if (player)
        out << "Signed " << *player << " out of " << folder.Path() << "\n";
    else
        out << "Nobody was signed in to " << folder.Path() << "\n";
    return adminExitOk;
}

}  // namespace

int RunServicesCommand(std::span<const std::string_view> args, std::ostream& out,
                       std::ostream& err) {
    if (args.empty())
        return UsageError(err, "missing action (show, sign-in or sign-out)");
    const std::string_view action = args[0];
    const auto rest = args.subspan(1);
    try {
        if (action == "show")
            return Show(rest, out, err);
        if (action == "sign-in")
            return SignIn(rest, out, err);
        if (action == "sign-out")
            return SignOut(rest, out, err);
    } catch (const std::exception& e) {
        err << PREFIX << e.what() << "\n";
        return adminExitFailure;
    }
    if (action == "--help") {
        out << "usage:\n" << servicesUsage;
        return adminExitOk;
    }
    return UsageError(err, "unknown action '" + std::string(action) + "'");
}

}  // namespace tollavex
