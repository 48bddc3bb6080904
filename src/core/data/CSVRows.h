#pragma once

// The reference tables split into rows and fields, mended at the door: the CSV reader makes
// them for the data controller, which maps them to players, teams and coaches.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tollavex {

// A field whose text was mended on its way in.
struct CSVRepair {
    enum class Kind {
        NotUtf8,  // bytes that are not UTF-8 now read as U+FFFD
        TooLong,  // cut to MAX_TEXT_CHARACTERS
    };
    size_t row = 0;
    size_t field = 0;
    Kind kind = Kind::NotUtf8;

    bool operator==(const CSVRepair&) const = default;
};

// A CSV text split into rows of fields. The fields are views into the text, which the rows
// keep alive, so a table of many thousand rows costs no copy of its text.
class CSVRows {
  public:
    using Row = std::span<const std::string_view>;

    CSVRows() = default;

    // One row per line-feed-separated line, the last one included (a text ending in a line
    // feed ends with an empty row). Each row is trimmed of leading and trailing white space,
    // then split at every separator; empty fields are kept and fields are taken verbatim (no
    // quoting). A null text reads as an empty one.
    //
    // This is the one door of the reference tables' texts: bytes that are not UTF-8 become
    // U+FFFD (in a mended copy of the text; a well-formed table is not copied) and a field
    // longer than MAX_TEXT_CHARACTERS is cut at a character boundary. Both are listed in
    // Repairs().
    static CSVRows Split(std::shared_ptr<const std::string> text, char separator);

    size_t RowCount() const { return rowEnds.size(); }
    Row operator[](size_t row) const;
    // The text the fields point into: the table's own, or its mended copy.
    const std::shared_ptr<const std::string>& Text() const { return text; }
    // The fields that were mended, by row and then field.
    const std::vector<CSVRepair>& Repairs() const { return repairs; }

  private:
    std::shared_ptr<const std::string> text;
    std::vector<std::string_view> fields;
    // One past the last field of each row, as an index into fields.
    std::vector<size_t> rowEnds;
    std::vector<CSVRepair> repairs;
};

}  // namespace tollavex
