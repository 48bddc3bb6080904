#include "core/data/CSVRows.h"

#include <algorithm>

#include "core/data/WhiteSpace.h"
#include "core/records/StoredText.h"
#include "storage/text/Utf8Text.h"

namespace tollavex {

CSVRows::Row CSVRows::operator[](size_t row) const {
    const size_t begin = row == 0 ? 0 : rowEnds[row - 1];
    return Row(fields.data() + begin, rowEnds[row] - begin);
}

CSVRows CSVRows::Split(std::shared_ptr<const std::string> csvString, char splitChar) {
    CSVRows rows;
    rows.text = csvString ? std::move(csvString) : std::make_shared<const std::string>();
    // Where a U+FFFD stands in for bytes that were not UTF-8, in order.
    std::vector<size_t> mendedAt;
    if (!IsWellFormedUtf8(*rows.text))
        rows.text = std::make_shared<const std::string>(MakeValidUtf8(*rows.text, mendedAt));
    const std::string_view text = *rows.text;

    // Counting first lets both lists be allocated once; the counts are cheap next to the split.
    const size_t lineFeeds = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    const size_t separators = static_cast<size_t>(std::count(text.begin(), text.end(), splitChar));
    rows.rowEnds.reserve(lineFeeds + 1);
    rows.fields.reserve(lineFeeds + 1 + separators);

    auto nextMended = mendedAt.begin();
    auto fieldIndex = [&rows] {
        return rows.fields.size() - (rows.rowEnds.empty() ? 0 : rows.rowEnds.back());
    };
    // Most fields need neither mending nor cutting; only those pay for the checks below.
    auto addField = [&](const char* start, const char* end) {
        std::string_view value(start, static_cast<size_t>(end - start));
        if (nextMended != mendedAt.end()) {
            const size_t begin = static_cast<size_t>(start - text.data());
            while (nextMended != mendedAt.end() && *nextMended < begin)
                ++nextMended;
            if (nextMended != mendedAt.end() && *nextMended < begin + value.size())
                rows.repairs.push_back(
                    {rows.rowEnds.size(), fieldIndex(), CSVRepair::Kind::NotUtf8});
        }
        if (value.size() > MAX_TEXT_CHARACTERS) {
            const std::string_view kept = CutToCharacters(value, MAX_TEXT_CHARACTERS);
            if (kept.size() != value.size()) {
                rows.repairs.push_back(
                    {rows.rowEnds.size(), fieldIndex(), CSVRepair::Kind::TooLong});
                value = kept;
            }
        }
        rows.fields.push_back(value);
    };

    size_t lineStart = 0;
    while (true) {
        const size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string_view row = TrimWhiteSpace(text.substr(lineStart, lineEnd - lineStart));
        // A plain loop: fields are a few bytes long, too short for a search call each.
        const char* fieldStart = row.data();
        const char* const rowEnd = row.data() + row.size();
        for (const char* at = fieldStart; at != rowEnd; ++at) {
            if (*at != splitChar)
                continue;
            addField(fieldStart, at);
            fieldStart = at + 1;
        }
        addField(fieldStart, rowEnd);
        rows.rowEnds.push_back(rows.fields.size());
        if (lineEnd == text.size())
            break;
        lineStart = lineEnd + 1;
    }
    return rows;
}

}  // namespace tollavex
