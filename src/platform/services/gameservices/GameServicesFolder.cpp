#include "platform/services/gameservices/GameServicesFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/KeepAside.h"
#include "platform/services/gameservices/PlayerName.h"

namespace tollavex {

namespace {

using Json = nlohmann::json;

constexpr const char* LOCK_FILE = ".lock";
constexpr const char* PLAYER_FILE = "player.json";
constexpr const char* ACHIEVEMENTS_FILE = "achievements.json";
constexpr const char* LEADERBOARDS_FILE = "leaderboards.json";
constexpr const char* ANALYTICS_FILE = "analytics.jsonl";
constexpr const char* SLOTS_FOLDER = "slots";
constexpr const char* SLOT_EXTENSION = ".slot";

[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Holds the folder's lock file for one transaction. Every program sharing the folder takes it
// before it reads or changes a file, so read-change-write never loses another's change.
class FolderLock {
  public:
    explicit FolderLock(const std::string& folder) {
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + LOCK_FILE;
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            ThrowErrno("cannot open " + path);
        while (::flock(fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                const int error = errno;
                ::close(fd);
                throw std::system_error(error, std::generic_category(), "cannot lock " + path);
            }
        }
    }
    ~FolderLock() { ::close(fd); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd = -1;
};

[[noreturn]] void Malformed(const std::string& why) {
    throw std::runtime_error(why);
}

// The file's record as `parse` reads it; empty when the file is missing or blank. A file that
// does not parse is kept aside and read as empty.
template <typename Record, typename Parse>
Record ReadOrKeepAside(const std::string& path, Parse parse) {
    std::optional<std::string> text = AtomicFile::ReadIfExists(path);
    if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos)
        return Record{};
    try {
        return parse(Json::parse(*text));
    } catch (const std::exception& e) {
        Log::Error("Game services file " + path + " is damaged (" + e.what() + "); kept aside as " +
                   KeepAside(path) + " and read as empty");
        return Record{};
    }
}

const Json& Member(const Json& object, const char* key) {
    if (!object.is_object())
        Malformed("not a JSON object");
    const auto found = object.find(key);
    if (found == object.end())
        Malformed(std::string("no \"") + key + "\"");
    return *found;
}

std::string PlayerFrom(const Json& value) {
    std::optional<std::string> name =
        value.is_string() ? ToPlayerName(value.get<std::string>()) : std::nullopt;
    if (!name)
        Malformed("a player name that is not one");
    return *name;
}

std::optional<std::string> ParsePlayer(const Json& json) {
    return PlayerFrom(Member(json, "name"));
}

std::map<std::string, double> ParseAchievements(const Json& json) {
    const Json& list = Member(json, "achievements");
    if (!list.is_object())
        Malformed("\"achievements\" is not an object");
    std::map<std::string, double> progress;
    for (const auto& [id, value] : list.items()) {
        if (!value.is_number() || !std::isfinite(value.get<double>()))
            Malformed("progress of " + id + " is not a number");
        progress[id] = std::clamp(value.get<double>(), 0.0, 100.0);
    }
    return progress;
}

GameServicesFolder::Leaderboards ParseLeaderboards(const Json& json) {
    const Json& boards = Member(json, "boards");
    if (!boards.is_object())
        Malformed("\"boards\" is not an object");
    GameServicesFolder::Leaderboards result;
    for (const auto& [id, entries] : boards.items()) {
        if (!entries.is_array())
            Malformed("board " + id + " is not a list");
        auto& board = result[id];
        for (const Json& entry : entries) {
            const Json& score = Member(entry, "score");
            if (!score.is_number_integer())
                Malformed("a score on board " + id + " is not a whole number");
            board.push_back({PlayerFrom(Member(entry, "player")), score.get<int64_t>()});
        }
        std::stable_sort(board.begin(), board.end(),
                         [](const auto& a, const auto& b) { return a.score > b.score; });
    }
    return result;
}

void WriteJson(const std::string& path, const Json& json) {
    AtomicFile::Write(path, json.dump(2) + "\n");
}

}  // namespace

GameServicesFolder::GameServicesFolder(std::string folder) : path(std::move(folder)) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
}

std::string GameServicesFolder::FilePath(std::string_view name) const {
    return path + "/" + std::string(name);
}

std::string GameServicesFolder::SlotPath(const std::string& name) const {
    if (!IsValidSlotName(name))
        throw std::invalid_argument("\"" + name + "\" is no slot name");
    return path + "/" + SLOTS_FOLDER + "/" + name + SLOT_EXTENSION;
}

std::optional<std::string> GameServicesFolder::LoadPlayer() const {
    FolderLock lock(path);
    return ReadOrKeepAside<std::optional<std::string>>(FilePath(PLAYER_FILE), ParsePlayer);
}

void GameServicesFolder::StorePlayer(const std::string& name) const {
    const std::optional<std::string> valid = ToPlayerName(name);
    if (!valid)
        throw std::invalid_argument("\"" + name + "\" is no player name");
    FolderLock lock(path);
    WriteJson(FilePath(PLAYER_FILE), Json{{"name", *valid}});
}

void GameServicesFolder::ForgetPlayer() const {
    FolderLock lock(path);
    std::error_code error;
    std::filesystem::remove(FilePath(PLAYER_FILE), error);
    if (error)
        throw std::system_error(error, "cannot remove " + FilePath(PLAYER_FILE));
}

std::map<std::string, double> GameServicesFolder::LoadAchievements() const {
    FolderLock lock(path);
    return ReadOrKeepAside<std::map<std::string, double>>(FilePath(ACHIEVEMENTS_FILE),
                                                          ParseAchievements);
}

double GameServicesFolder::RecordProgress(const std::string& achievementId, double progress) const {
    if (!std::isfinite(progress))
        throw std::invalid_argument("progress is not a number");
    FolderLock lock(path);
    auto achievements = ReadOrKeepAside<std::map<std::string, double>>(FilePath(ACHIEVEMENTS_FILE),
                                                                       ParseAchievements);
    double& kept = achievements[achievementId];
    kept = std::max(kept, std::clamp(progress, 0.0, 100.0));
    Json list = Json::object();
    for (const auto& [id, value] : achievements)
        list[id] = value;
    WriteJson(FilePath(ACHIEVEMENTS_FILE), Json{{"achievements", list}});
    return kept;
}

GameServicesFolder::Leaderboards GameServicesFolder::LoadLeaderboards() const {
    FolderLock lock(path);
    return ReadOrKeepAside<Leaderboards>(FilePath(LEADERBOARDS_FILE), ParseLeaderboards);
}

void GameServicesFolder::RecordScore(const std::string& boardId, const std::string& player,
                                     int64_t score) const {
    const std::optional<std::string> name = ToPlayerName(player);
    if (!name)
        throw std::invalid_argument("\"" + player + "\" is no player name");
    FolderLock lock(path);
    Leaderboards boards =
        ReadOrKeepAside<Leaderboards>(FilePath(LEADERBOARDS_FILE), ParseLeaderboards);
    std::vector<ScoreEntry>& board = boards[boardId];
    const auto mine = std::find_if(board.begin(), board.end(),
                                   [&](const ScoreEntry& entry) { return entry.player == *name; });
    if (mine != board.end()) {
        if (mine->score >= score)
            return;  // not better: nothing changes
        board.erase(mine);
    }
    const auto after = std::find_if(board.begin(), board.end(),
                                    [&](const ScoreEntry& entry) { return entry.score < score; });
    board.insert(after, {*name, score});

    Json json = Json::object();
    for (const auto& [id, entries] : boards) {
        Json list = Json::array();
        for (const ScoreEntry& entry : entries)
            list.push_back({{"player", entry.player}, {"score", entry.score}});
        json[id] = std::move(list);
    }
    WriteJson(FilePath(LEADERBOARDS_FILE), Json{{"boards", json}});
}

bool GameServicesFolder::IsValidSlotName(std::string_view name) {
    const auto allowed = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    };
    return !name.empty() && name.size() <= 100 && std::all_of(name.begin(), name.end(), allowed);
}

std::optional<std::vector<uint8_t>> GameServicesFolder::ReadSlot(const std::string& name) const {
    const std::string slot = SlotPath(name);
    FolderLock lock(path);
    struct stat info {};
    if (::stat(slot.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        ThrowErrno("cannot inspect " + slot);
    }
    if (static_cast<uint64_t>(info.st_size) > MAX_SLOT_BYTES)
        throw std::runtime_error(slot + " is larger than a slot may be");
    std::optional<std::string> bytes = AtomicFile::ReadIfExists(slot);
    if (!bytes)
        return std::nullopt;
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

void GameServicesFolder::WriteSlot(const std::string& name, std::span<const uint8_t> bytes) const {
    const std::string slot = SlotPath(name);
    if (bytes.size() > MAX_SLOT_BYTES)
        throw std::invalid_argument("content is larger than a slot may be");
    FolderLock lock(path);
    AtomicFile::Write(slot,
                      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<GameServicesFolder::SlotInfo> GameServicesFolder::ListSlots() const {
    FolderLock lock(path);
    std::vector<SlotInfo> slots;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(FilePath(SLOTS_FOLDER), error)) {
        const std::filesystem::path file = entry.path();
        const std::string stem = file.stem().string();
        if (file.extension() != SLOT_EXTENSION || !IsValidSlotName(stem) ||
            !entry.is_regular_file(error))
            continue;
        slots.push_back({stem, static_cast<uint64_t>(entry.file_size(error))});
    }
    std::sort(slots.begin(), slots.end(),
              [](const SlotInfo& a, const SlotInfo& b) { return a.name < b.name; });
    return slots;
}

void GameServicesFolder::AppendAnalytics(std::string_view lines) const {
    if (lines.empty())
        return;
    FolderLock lock(path);
    const std::string file = FilePath(ANALYTICS_FILE);
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        ThrowErrno("cannot open " + file);
    while (!lines.empty()) {
        const ssize_t written = ::write(fd, lines.data(), lines.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            throw std::system_error(error, std::generic_category(), "cannot write " + file);
        }
        lines.remove_prefix(static_cast<size_t>(written));
    }
    if (::close(fd) != 0)
        ThrowErrno("cannot close " + file);
}

}  // namespace tollavex
