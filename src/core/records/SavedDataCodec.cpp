#include "core/records/SavedDataCodec.h"

#include <array>
#include <cstddef>

#include "core/records/RecordFieldCodec.h"
#include "core/records/SavedData.h"
#include "storage/json/JsonError.h"

namespace tollavex {
namespace {

using namespace record_codec;

// Keys in the order the records are written.
constexpr std::array<std::string_view, 19> kCardKeys{
    "id",         "cardId",         "chemestryStyleId", "name",       "overall",
    "position",   "flagSpriteName", "attrName0",        "attrValue0", "attrName1",
    "attrValue1", "attrName2",      "attrValue2",       "attrName3",  "attrValue3",
    "attrName4",  "attrValue4",     "attrName5",        "attrValue5",
};
constexpr std::array<int64_t CustomizedCard::*, 3> kCardNumbers{
    &CustomizedCard::id, &CustomizedCard::cardId, &CustomizedCard::chemestryStyleId};
constexpr std::array<std::optional<std::string> CustomizedCard::*, 16> kCardTexts{
    &CustomizedCard::name,           &CustomizedCard::overall,    &CustomizedCard::position,
    &CustomizedCard::flagSpriteName, &CustomizedCard::attrName0,  &CustomizedCard::attrValue0,
    &CustomizedCard::attrName1,      &CustomizedCard::attrValue1, &CustomizedCard::attrName2,
    &CustomizedCard::attrValue2,     &CustomizedCard::attrName3,  &CustomizedCard::attrValue3,
    &CustomizedCard::attrName4,      &CustomizedCard::attrValue4, &CustomizedCard::attrName5,
    &CustomizedCard::attrValue5,
};
static_assert(kCardNumbers.size() + kCardTexts.size() == kCardKeys.size());

// id, tacticId, name, the eleven card slots, fieldIndex.
constexpr std::size_t kTeamFirstSlot = 3;
constexpr std::array<std::string_view, 15> kTeamKeys{
    "id",
    "tacticId",
    "name",
    "customizedCardId0",
    "customizedCardId1",
    "customizedCardId2",
    "customizedCardId3",
    "customizedCardId4",
    "customizedCardId5",
    "customizedCardId6",
    "customizedCardId7",
    "customizedCardId8",
    "customizedCardId9",
    "customizedCardId10",
    "fieldIndex",
};
static_assert(kTeamKeys.size() == kTeamFirstSlot + CustomizedTeam::kCardSlotCount + 1);

constexpr std::array<std::string_view, 2> kHighScoreKeys{"Element1", "Element2"};

enum SavedDataField : std::size_t {
    kCustomizedCards,
    kCustomizedTeams,
    kUnlockedAchievements,
    kHighScores,
    kLastShownReviewCardCount,
    kLastShownReviewTeamCount,
    kLastSaveDeviceName,
    kLastSaveTimeS,
    kThemeIndex,
};
constexpr std::array<std::string_view, 9> kSavedDataKeys{
    "customizedCards",
    "customizedTeams",
    "unlockedAchievements",
    "highScores",
    "lastShownReviewCardCount",
    "lastShownReviewTeamCount",
    "lastSaveDeviceName",
    "lastSaveTimeS",
    "themeIndex",
};

void WriteCard(JsonWriter& writer, const CustomizedCard& card) {
    writer.BeginObject();
    for (std::size_t i = 0; i < kCardNumbers.size(); ++i) {
        writer.Key(kCardKeys[i]);
        writer.Integer(card.*kCardNumbers[i]);
    }
    for (std::size_t i = 0; i < kCardTexts.size(); ++i) {
        writer.Key(kCardKeys[kCardNumbers.size() + i]);
        WriteText(writer, card.*kCardTexts[i]);
    }
    writer.EndObject();
}

bool ReadCard(JsonReader& reader, CustomizedCard& card, std::string& why) {
    return ReadObject(
        reader, kCardKeys,
        [&](std::size_t field, std::string& fieldWhy) {
            if (field < kCardNumbers.size())
                return ReadInt64(reader, card.*kCardNumbers[field], fieldWhy);
            return ReadText(reader, card.*kCardTexts[field - kCardNumbers.size()], fieldWhy);
        },
        why);
}

void WriteTeam(JsonWriter& writer, const CustomizedTeam& team) {
    writer.BeginObject();
    writer.Key(kTeamKeys[0]);
    writer.Integer(team.id);
    writer.Key(kTeamKeys[1]);
    writer.Integer(team.tacticId);
    writer.Key(kTeamKeys[2]);
    WriteText(writer, team.name);
    for (std::size_t slot = 0; slot < CustomizedTeam::kCardSlotCount; ++slot) {
        writer.Key(kTeamKeys[kTeamFirstSlot + slot]);
        writer.Integer(team.customizedCardIds[slot]);
    }
    writer.Key(kTeamKeys.back());
    writer.Integer(team.fieldIndex);
    writer.EndObject();
}

bool ReadTeam(JsonReader& reader, CustomizedTeam& team, std::string& why) {
    return ReadObject(
        reader, kTeamKeys,
        [&](std::size_t field, std::string& fieldWhy) {
            switch (field) {
                case 0:
                    return ReadInt64(reader, team.id, fieldWhy);
                case 1:
                    return ReadInt64(reader, team.tacticId, fieldWhy);
                case 2:
                    return ReadText(reader, team.name, fieldWhy);
                case kTeamKeys.size() - 1:
                    return ReadInt32(reader, team.fieldIndex, fieldWhy);
                default:
                    return ReadInt64(reader, team.customizedCardIds[field - kTeamFirstSlot],
                                     fieldWhy);
            }
        },
        why);
}

// Written by hand, not through Pair's own JSON, as in the tree path: the score keeps the
// strict integer reading and an absent id is written as null.
void WriteHighScore(JsonWriter& writer, const SavedData::HighScore& score) {
    writer.BeginObject();
    writer.Key(kHighScoreKeys[0]);
    WriteText(writer, score.element1);
    writer.Key(kHighScoreKeys[1]);
    writer.Integer(score.element2);
    writer.EndObject();
}

bool ReadHighScore(JsonReader& reader, SavedData::HighScore& score, std::string& why) {
    return ReadObject(
        reader, kHighScoreKeys,
        [&](std::size_t field, std::string& fieldWhy) {
            return field == 0 ? ReadText(reader, score.element1, fieldWhy)
                              : ReadInt64(reader, score.element2, fieldWhy);
        },
        why);
}

void WriteSavedData(JsonWriter& writer, const SavedData& data) {
    writer.BeginObject();
    writer.Key(kSavedDataKeys[kCustomizedCards]);
    WriteList(writer, data.customizedCards, WriteCard);
    writer.Key(kSavedDataKeys[kCustomizedTeams]);
    WriteList(writer, data.customizedTeams, WriteTeam);
    writer.Key(kSavedDataKeys[kUnlockedAchievements]);
    WriteList(writer, data.UnlockedAchievements(), WriteText);
    writer.Key(kSavedDataKeys[kHighScores]);
    WriteList(writer, data.HighScores(), WriteHighScore);
    writer.Key(kSavedDataKeys[kLastShownReviewCardCount]);
    writer.Integer(data.lastShownReviewCardCount);
    writer.Key(kSavedDataKeys[kLastShownReviewTeamCount]);
    writer.Integer(data.lastShownReviewTeamCount);
    writer.Key(kSavedDataKeys[kLastSaveDeviceName]);
    WriteText(writer, data.LastSaveDeviceName());
    writer.Key(kSavedDataKeys[kLastSaveTimeS]);
    WriteFloat64(writer, data.LastSaveTimeS());
    writer.Key(kSavedDataKeys[kThemeIndex]);
    writer.Integer(data.ThemeIndex());
    writer.EndObject();
}

// Fields behind setters are read into a local first; a freshly made record has no change
// handlers, so setting them notifies nobody.
bool ReadSavedDataField(JsonReader& reader, SavedData& data, std::size_t field, std::string& why) {
    const auto inReader = [&reader](auto readElement) {
        return [&reader, readElement](auto& element, std::string& elementWhy) {
            return readElement(reader, element, elementWhy);
        };
    };
    switch (static_cast<SavedDataField>(field)) {
        case kCustomizedCards:
            return ReadList(reader, data.customizedCards, inReader(ReadCard), why);
        case kCustomizedTeams:
            return ReadList(reader, data.customizedTeams, inReader(ReadTeam), why);
        case kUnlockedAchievements:
            return ReadList(reader, data.UnlockedAchievements(), inReader(ReadText), why);
        case kHighScores:
            return ReadList(reader, data.HighScores(), inReader(ReadHighScore), why);
        case kLastShownReviewCardCount:
            return ReadInt32(reader, data.lastShownReviewCardCount, why);
        case kLastShownReviewTeamCount:
            return ReadInt32(reader, data.lastShownReviewTeamCount, why);
        case kLastSaveDeviceName: {
            std::optional<std::string> name;
            const bool taken = ReadText(reader, name, why);
            if (taken)
                data.SetLastSaveDeviceName(std::move(name));
            return taken;
        }
        case kLastSaveTimeS: {
            double time = 0.0;
            const bool taken = ReadFloat64(reader, time, why);
            if (taken)
                data.SetLastSaveTimeS(time);
            return taken;
        }
        case kThemeIndex: {
            int32_t index = 0;
            const bool taken = ReadInt32(reader, index, why);
            if (taken)
                data.SetThemeIndex(index);
            return taken;
        }
    }
    return false;
}

std::size_t TextSize(const std::optional<std::string>& text) {
    return text ? text->size() : 0;
}

// Room for the indented text, so the output string grows at most once or twice more (texts
// with escapes take more than their length).
std::size_t EstimatedSize(const SavedData& data) {
    constexpr std::size_t kPerCard = 560;
    constexpr std::size_t kPerTeam = 560;
    constexpr std::size_t kPerListItem = 80;
    constexpr std::size_t kFixed = 512;
    std::size_t size = kFixed + TextSize(data.LastSaveDeviceName());
    if (data.customizedCards) {
        for (const CustomizedCard& card : *data.customizedCards) {
            size += kPerCard;
            for (const auto text : kCardTexts)
                size += TextSize(card.*text);
        }
    }
    if (data.customizedTeams) {
        for (const CustomizedTeam& team : *data.customizedTeams)
            size += kPerTeam + TextSize(team.name);
    }
    if (data.UnlockedAchievements()) {
        for (const auto& achievement : *data.UnlockedAchievements())
            size += kPerListItem + TextSize(achievement);
    }
    if (data.HighScores()) {
        for (const auto& score : *data.HighScores())
            size += kPerListItem + TextSize(score.element1);
    }
    return size;
}

}  // namespace

std::string JsonCodec<SavedData>::Encode(const SavedData& data, bool pretty) {
    JsonWriter writer(pretty);
    writer.Reserve(EstimatedSize(data));
    WriteSavedData(writer, data);
    return std::move(writer).TakeText();
}

SavedData JsonCodec<SavedData>::Decode(std::string_view text) {
    JsonReader reader(text);
    SavedData data;
    std::string why;
    const bool taken = ReadObject(
        reader, kSavedDataKeys,
        [&](std::size_t field, std::string& fieldWhy) {
            return ReadSavedDataField(reader, data, field, fieldWhy);
        },
        why);
    // Malformed text is reported before wrong values, as the tree path parses first.
    reader.Finish();
    if (!taken)
        throw JsonError("saved data: " + why);
    return data;
}

}  // namespace tollavex
