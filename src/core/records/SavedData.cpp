#include "core/records/SavedData.h"

#include <utility>

#include "storage/json/RecordJson.h"

namespace tollavex {
namespace {

// Written by hand rather than through Pair's own JSON so the score keeps the strict integer
// reading of every other field and an absent id is written as null.
RecordJson HighScoreToJson(const SavedData::HighScore& score) {
    RecordJson json = RecordJson::object();
    json["Element1"] = record_json::TextToJson(score.element1);
    json["Element2"] = score.element2;
    return json;
}

SavedData::HighScore HighScoreFromJson(const RecordJson& json, std::string_view key) {
    record_json::RequireObject(json, key);
    SavedData::HighScore score;
    record_json::ReadKey(json, "Element1", score.element1, record_json::TextFromJson);
    record_json::ReadKey(json, "Element2", score.element2, record_json::Int64FromJson);
    return score;
}

template <typename Record>
Record RecordFromJson(const RecordJson& json, std::string_view) {
    return json.get<Record>();
}

template <typename T, typename ElementFromJson>
auto ListReader(ElementFromJson elementFromJson) {
    return [elementFromJson](const RecordJson& json, std::string_view key) {
        return record_json::ListFromJson<T>(json, key, elementFromJson);
    };
}

template <typename Record>
RecordJson RecordToJson(const Record& record) {
    return RecordJson(record);
}

}  // namespace

SavedData SavedData::CreateReset() {
    SavedData data;
    data.customizedCards.emplace();
    data.customizedTeams.emplace();
    data.unlockedAchievements.emplace();
    data.highScores.emplace();
    return data;
}

void SavedData::SetLastSaveDeviceName(std::optional<std::string> deviceName) {
    lastSaveDeviceName = std::move(deviceName);
    if (OnLastSaveDeviceNameChanged)
        OnLastSaveDeviceNameChanged(lastSaveDeviceName);
}

void SavedData::SetLastSaveTimeS(double timeS) {
    lastSaveTimeS = timeS;
    if (OnLastSaveTimeSChanged)
        OnLastSaveTimeSChanged(lastSaveTimeS);
}

void SavedData::SetThemeIndex(int32_t index) {
    themeIndex = index;
    if (OnThemeIndexChanged)
        OnThemeIndexChanged(themeIndex);
}

bool operator==(const SavedData& left, const SavedData& right) {
    return left.customizedCards == right.customizedCards &&
           left.customizedTeams == right.customizedTeams &&
           left.unlockedAchievements == right.unlockedAchievements &&
           left.highScores == right.highScores &&
           left.lastShownReviewCardCount == right.lastShownReviewCardCount &&
           left.lastShownReviewTeamCount == right.lastShownReviewTeamCount &&
           left.lastSaveDeviceName == right.lastSaveDeviceName &&
           left.lastSaveTimeS == right.lastSaveTimeS && left.themeIndex == right.themeIndex;
}

void to_json(nlohmann::ordered_json& json, const SavedData& data) {
    using namespace record_json;
    json = RecordJson::object();
    json["customizedCards"] = ListToJson(data.customizedCards, RecordToJson<CustomizedCard>);
    json["customizedTeams"] = ListToJson(data.customizedTeams, RecordToJson<CustomizedTeam>);
    json["unlockedAchievements"] = ListToJson(data.unlockedAchievements, TextToJson);
    json["highScores"] = ListToJson(data.highScores, HighScoreToJson);
    json["lastShownReviewCardCount"] = data.lastShownReviewCardCount;
    json["lastShownReviewTeamCount"] = data.lastShownReviewTeamCount;
    json["lastSaveDeviceName"] = TextToJson(data.lastSaveDeviceName);
    json["lastSaveTimeS"] = Float64ToJson(data.lastSaveTimeS);
    json["themeIndex"] = data.themeIndex;
}

void from_json(const nlohmann::ordered_json& json, SavedData& data) {
    using namespace record_json;
    RequireObject(json, "SavedData");
    ReadKey(json, "customizedCards", data.customizedCards,
            ListReader<CustomizedCard>(RecordFromJson<CustomizedCard>));
    ReadKey(json, "customizedTeams", data.customizedTeams,
            ListReader<CustomizedTeam>(RecordFromJson<CustomizedTeam>));
    ReadKey(json, "unlockedAchievements", data.unlockedAchievements,
            ListReader<std::optional<std::string>>(TextFromJson));
    ReadKey(json, "highScores", data.highScores,
            ListReader<SavedData::HighScore>(HighScoreFromJson));
    ReadKey(json, "lastShownReviewCardCount", data.lastShownReviewCardCount, Int32FromJson);
    ReadKey(json, "lastShownReviewTeamCount", data.lastShownReviewTeamCount, Int32FromJson);
    ReadKey(json, "lastSaveDeviceName", data.lastSaveDeviceName, TextFromJson);
    ReadKey(json, "lastSaveTimeS", data.lastSaveTimeS, Float64FromJson);
    ReadKey(json, "themeIndex", data.themeIndex, Int32FromJson);
}

}  // namespace tollavex
