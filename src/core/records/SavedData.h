#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/records/CustomizedCard.h"
#include "core/records/CustomizedTeam.h"
// Declared with the record so that JsonAsync never takes the slower tree path for it.
#include "core/records/SavedDataCodec.h"
#include "core/utils/Pair.h"

namespace tollavex {

// Everything the app keeps between runs: the fan's cards and teams, achievements, high scores
// and a few settings. Written as one object, one key per stored field, lists as null while
// they have not been created.
class SavedData {
  public:
    using AchievementList = std::vector<std::optional<std::string>>;
    // A leaderboard id and its best score.
    using HighScore = Pair<std::optional<std::string>, int64_t>;
    using HighScoreList = std::vector<HighScore>;

    // No lists at all, every other field zero or none: what a file without keys reads as.
    SavedData() = default;
    // A fresh start: the four lists exist and are empty.
    static SavedData CreateReset();

    std::optional<std::vector<CustomizedCard>> customizedCards;
    std::optional<std::vector<CustomizedTeam>> customizedTeams;
    int32_t lastShownReviewCardCount = 0;
    int32_t lastShownReviewTeamCount = 0;

    const std::optional<AchievementList>& UnlockedAchievements() const {
        return unlockedAchievements;
    }
    std::optional<AchievementList>& UnlockedAchievements() { return unlockedAchievements; }

    const std::optional<HighScoreList>& HighScores() const { return highScores; }
    std::optional<HighScoreList>& HighScores() { return highScores; }

    const std::optional<std::string>& LastSaveDeviceName() const { return lastSaveDeviceName; }
    void SetLastSaveDeviceName(std::optional<std::string> deviceName);

    double LastSaveTimeS() const { return lastSaveTimeS; }
    void SetLastSaveTimeS(double timeS);

    int32_t ThemeIndex() const { return themeIndex; }
    void SetThemeIndex(int32_t index);

    // Single slots, called after the new value is stored, on the writing thread, also when the
    // value did not change. Copies and assignments carry them like any other member.
    std::function<void(const std::optional<std::string>&)> OnLastSaveDeviceNameChanged;
    std::function<void(double)> OnLastSaveTimeSChanged;
    std::function<void(int32_t)> OnThemeIndexChanged;

    // Compares the stored fields only.
    friend bool operator==(const SavedData& left, const SavedData& right);

    friend void to_json(nlohmann::ordered_json& json, const SavedData& data);
    // Keys missing from json leave the matching fields untouched; reading does not notify.
    friend void from_json(const nlohmann::ordered_json& json, SavedData& data);

  private:
    std::optional<AchievementList> unlockedAchievements;
    std::optional<HighScoreList> highScores;
    std::optional<std::string> lastSaveDeviceName;
    double lastSaveTimeS = 0.0;
    int32_t themeIndex = 0;
};

struct SavedDataReading {
    SavedData data;
    std::vector<std::string> changes;
};

}  // namespace tollavex
