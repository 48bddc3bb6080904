#include "core/records/SavedDataCodec.h"

#include <array>
#include <cstddef>

#include "core/records/RecordFieldCodec.h"
#include "core/records/SavedData.h"
#include "platform/engine/Log.h"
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

bool ReadCard(JsonReader& reader, CustomizedCard& card, const FieldPath& at, ReadNotes& notes) {
    return ReadObject(reader, kCardKeys, at, notes, [&](std::size_t field, const FieldPath& path) {
        if (field < kCardNumbers.size())
            return ReadInt64(reader, card.*kCardNumbers[field], path, notes);
        return ReadText(reader, card.*kCardTexts[field - kCardNumbers.size()], path, notes);
    });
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

bool ReadTeam(JsonReader& reader, CustomizedTeam& team, const FieldPath& at, ReadNotes& notes) {
    return ReadObject(reader, kTeamKeys, at, notes, [&](std::size_t field, const FieldPath& path) {
        switch (field) {
            case 0:
                return ReadInt64(reader, team.id, path, notes);
            case 1:
                return ReadInt64(reader, team.tacticId, path, notes);
            case 2:
                return ReadText(reader, team.name, path, notes);
            case kTeamKeys.size() - 1:
                return ReadInt32(reader, team.fieldIndex, path, notes);
            default:
                return ReadInt64(reader, team.customizedCardIds[field - kTeamFirstSlot], path,
                                 notes);
        }
    });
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

bool ReadHighScore(JsonReader& reader, SavedData::HighScore& score, const FieldPath& at,
                   ReadNotes& notes) {
    return ReadObject(reader, kHighScoreKeys, at, notes,
                      [&](std::size_t field, const FieldPath& path) {
                          return field == 0 ? ReadText(reader, score.element1, path, notes)
                                            : ReadInt64(reader, score.element2, path, notes);
                      });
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
bool ReadSavedDataField(JsonReader& reader, SavedData& data, std::size_t field, const FieldPath& at,
                        ReadNotes& notes) {
    const auto inReader = [&reader, &notes](auto readElement) {
        return [&reader, &notes, readElement](auto& element, const FieldPath& path) {
            return readElement(reader, element, path, notes);
        };
    };
    switch (static_cast<SavedDataField>(field)) {
        case kCustomizedCards:
            return ReadList(reader, data.customizedCards, at, notes, inReader(ReadCard));
        case kCustomizedTeams:
            return ReadList(reader, data.customizedTeams, at, notes, inReader(ReadTeam));
        case kUnlockedAchievements:
            return ReadList(reader, data.UnlockedAchievements(), at, notes, inReader(ReadText));
        case kHighScores:
            return ReadList(reader, data.HighScores(), at, notes, inReader(ReadHighScore));
        case kLastShownReviewCardCount:
            return ReadInt32(reader, data.lastShownReviewCardCount, at, notes);
        case kLastShownReviewTeamCount:
            return ReadInt32(reader, data.lastShownReviewTeamCount, at, notes);
        case kLastSaveDeviceName: {
            std::optional<std::string> name = data.LastSaveDeviceName();
            const bool taken = ReadText(reader, name, at, notes);
            if (taken)
                data.SetLastSaveDeviceName(std::move(name));
            return taken;
        }
        case kLastSaveTimeS: {
            double time = data.LastSaveTimeS();
            const bool taken = ReadFloat64(reader, time, at, notes);
            if (taken)
                data.SetLastSaveTimeS(time);
            return taken;
        }
        case kThemeIndex: {
            int32_t index = data.ThemeIndex();
            const bool taken = ReadInt32(reader, index, at, notes);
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
    if (writer.ReplacedTexts() > 0)
        Log::Warning("Saved data: " + std::to_string(writer.ReplacedTexts()) +
                     " stretches of text that were not UTF-8 written as U+FFFD");
    return std::move(writer).TakeText();
}

SavedDataReading JsonCodec<SavedData>::DecodeWithChanges(std::string_view text) {
    JsonReader reader(text);
    SavedDataReading reading;
    ReadNotes notes;
    const FieldPath file;
    const JsonReader::ValueKind kind = reader.Peek();
    if (kind != JsonReader::ValueKind::Object) {
        reader.SkipValue();
        // Malformed text is reported first, as the tree path parses first.
        reader.Finish();
        throw JsonError("saved data: expected an object, got " +
                        std::string(JsonReader::KindName(kind)));
    }
    ReadObject(reader, kSavedDataKeys, file, notes, [&](std::size_t field, const FieldPath& path) {
        return ReadSavedDataField(reader, reading.data, field, path, notes);
    });
    reader.Finish();
    reading.changes = std::move(notes).Take();
    return reading;
}

SavedData JsonCodec<SavedData>::Decode(std::string_view text) {
    SavedDataReading reading = DecodeWithChanges(text);
    for (const std::string& change : reading.changes)
        Log::Warning("Saved data: " + change);
    return std::move(reading.data);
}

}  // namespace tollavex
