#include "core/data/VornPlayerRow.h"

#include <charconv>
#include <utility>

#include "core/data/WhiteSpace.h"
#include "core/utils/EnumUtils.h"

namespace tollavex {

namespace {

enum PlayerColumn : size_t {
    ID,
    VORN_VERSION,
    NAME,
    POSITION,
    OVERALL,
    TEAM_ID,
    LEAGUE_ID,
    NATIONALITY,
    NATIONAL_TEAM_ID,
    PACE,
    SHOOTING,
    PASSING,
    DRIBBLING,
    DEFENDING,
    PHYSIC,
    GK_DIVING,
    GK_HANDLING,
    GK_KICKING,
    GK_POSITIONING,
    GK_REFLEXES,
    GK_SPEED,
};
static_assert(GK_SPEED + 1 == PLAYER_COLUMN_COUNT);

std::optional<VornVersion> KnownEdition(int32_t number) {
    for (const auto& entry : EnumInfo<VornVersion>::entries)
        if (static_cast<int32_t>(entry.value) == number)
            return entry.value;
    return std::nullopt;
}

// The edition of a version cell: the number before its first point.
std::optional<int32_t> EditionNumber(std::string_view cell) {
    const size_t point = cell.find('.');
    if (point == std::string_view::npos)
        return std::nullopt;
    return ParseDecimalInteger(cell.substr(0, point));
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

}  // namespace

std::optional<int32_t> ParseDecimalInteger(std::string_view text) {
    text = TrimWhiteSpace(text);
    // from_chars takes a minus but no plus.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::string> FindPlayerRowFault(CSVRow row) {
    if (row.size() == 1 && row[0].empty())
        return "empty row";
    if (row.size() < PLAYER_COLUMN_COUNT)
        return std::to_string(row.size()) + " fields, " + std::to_string(PLAYER_COLUMN_COUNT) +
               " needed";
    const std::string_view version = row[VORN_VERSION];
    if (version.find('.') == std::string_view::npos)
        return "version " + Quoted(version) + " has no point";
    const std::optional<int32_t> edition = EditionNumber(version);
    if (!edition)
        return "version " + Quoted(version) + " has no number before its point";
    if (!KnownEdition(*edition))
        return "version " + Quoted(version) + " is no known edition";
    if (!ParseDecimalInteger(row[OVERALL]))
        return "overall " + Quoted(row[OVERALL]) + " is no integer";
    return std::nullopt;
}

VornPlayer MapPlayerRow(CSVRow row, bool isMale, std::shared_ptr<const std::string> table) {
    // In the record's field order, which differs from the columns' (nationality, national team).
    return VornPlayer{row[ID],
                      row[NAME],
                      row[POSITION],
                      row[OVERALL],
                      row[TEAM_ID],
                      row[LEAGUE_ID],
                      row[NATIONAL_TEAM_ID],
                      row[NATIONALITY],
                      row[PACE],
                      row[SHOOTING],
                      row[PASSING],
                      row[DRIBBLING],
                      row[DEFENDING],
                      row[PHYSIC],
                      row[GK_DIVING],
                      row[GK_HANDLING],
                      row[GK_KICKING],
                      row[GK_POSITIONING],
                      row[GK_REFLEXES],
                      row[GK_SPEED],
                      KnownEdition(*EditionNumber(row[VORN_VERSION])).value(),
                      isMale,
                      std::move(table)};
}

}  // namespace tollavex
