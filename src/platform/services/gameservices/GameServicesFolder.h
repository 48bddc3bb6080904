#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tollavex {

// The files of the local game services, in one folder that stands for the cloud: a sync tool
// or a network share that keeps the folder in step makes two installs share it.
//
//   player.json        the signed-in player's name
//   achievements.json  each achievement's progress, in percent
//   leaderboards.json  per board one best score per player name, best first
//   slots/NAME.slot    the bytes of each saved-game slot
//   analytics.jsonl    analytics events, one JSON object a line
//
// Every change is one transaction under the folder's lock file, and every file is replaced
// whole by a rename, so programs sharing the folder never tear a file or lose each other's
// changes. A JSON file that cannot be read is kept aside (renamed, never overwritten) and read
// as empty. Every member blocks and throws std::runtime_error (or std::system_error) when the
// folder cannot be used: call them off the main thread. LocalGameServices and the admin
// command use it.
class GameServicesFolder {
  public:
    // A slot larger than this is refused, as a phone's platform refuses one.
    static constexpr size_t MAX_SLOT_BYTES = 3 * 1024 * 1024;

    struct ScoreEntry {
        std::string player;
        int64_t score = 0;

        friend bool operator==(const ScoreEntry&, const ScoreEntry&) = default;
    };
    using Leaderboards = std::map<std::string, std::vector<ScoreEntry>>;

    struct SlotInfo {
        std::string name;
        uint64_t size = 0;
    };

    explicit GameServicesFolder(std::string path);

    const std::string& Path() const { return path; }

    std::optional<std::string> LoadPlayer() const;
    // `name` must be a valid player name (see PlayerName.h).
    void StorePlayer(const std::string& name) const;
    void ForgetPlayer() const;

    std::map<std::string, double> LoadAchievements() const;
    // Keeps the higher of the stored and the given progress (0 to 100); returns what is kept.
    double RecordProgress(const std::string& achievementId, double progress) const;

    Leaderboards LoadLeaderboards() const;
    // Keeps the player's best score on the board; the board stays ordered best first, an
    // equal score after those who reached it earlier.
    void RecordScore(const std::string& boardId, const std::string& player, int64_t score) const;

    // Letters, digits, '_' and '-', 1 to 100 of them.
    static bool IsValidSlotName(std::string_view name);
    // None when the slot has never been written.
    std::optional<std::vector<uint8_t>> ReadSlot(const std::string& name) const;
    void WriteSlot(const std::string& name, std::span<const uint8_t> bytes) const;
    // Slots in name order.
    std::vector<SlotInfo> ListSlots() const;

    // Appends whole lines of text to analytics.jsonl.
    void AppendAnalytics(std::string_view lines) const;

  private:
    std::string FilePath(std::string_view name) const;
    std::string SlotPath(const std::string& name) const;

    std::string path;
};

}  // namespace tollavex
