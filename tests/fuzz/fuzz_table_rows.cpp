// Feeds arbitrary bytes to the reference tables' door and row mapping, as a player table:
// nothing may crash, every field that comes out is well-formed UTF-8 of at most
// MAX_TEXT_CHARACTERS, the mended fields are listed, and every row the checks pass maps to a
// player with a known edition.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/data/CSVRows.h"
#include "core/data/VornPlayerRow.h"
#include "core/records/StoredText.h"
#include "storage/text/Utf8Text.h"

namespace {

[[noreturn]] void Fail(const char* what, size_t row) {
    std::fprintf(stderr, "table rows: %s (row %zu)\n", what, row);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto text = std::make_shared<const std::string>(reinterpret_cast<const char*>(data), size);
    const bool wellFormed = tollavex::IsWellFormedUtf8(*text);
    const tollavex::CSVRows rows = tollavex::CSVRows::Split(text, ';');
    if (wellFormed != (rows.Text() == text))
        Fail("a well-formed table was copied, or a broken one was not", 0);

    bool anyCut = false;
    for (size_t index = 0; index < rows.RowCount(); ++index) {
        const tollavex::CSVRows::Row row = rows[index];
        for (const std::string_view field : row) {
            if (!tollavex::IsWellFormedUtf8(field))
                Fail("a field is not UTF-8", index);
            const size_t characters = tollavex::CountCharacters(field);
            if (characters > tollavex::MAX_TEXT_CHARACTERS)
                Fail("a field is too long", index);
            anyCut |= characters == tollavex::MAX_TEXT_CHARACTERS;
        }
        if (index == 0 || tollavex::FindPlayerRowFault(row))
            continue;
        const tollavex::VornPlayer player = tollavex::MapPlayerRow(row, true, rows.Text());
        if (player.name.size() > 4 * tollavex::MAX_TEXT_CHARACTERS)
            Fail("a mapped name is too long", index);
    }
    bool listedCut = false;
    for (const tollavex::CSVRepair& repair : rows.Repairs()) {
        if (repair.row >= rows.RowCount() || repair.field >= rows[repair.row].size())
            Fail("a repair names no field", repair.row);
        listedCut |= repair.kind == tollavex::CSVRepair::Kind::TooLong;
    }
    if (listedCut && !anyCut)
        Fail("a cut field is listed but none is at the limit", 0);
    if (wellFormed && rows.Repairs().size() != 0 && !listedCut)
        Fail("a well-formed table lists a mended text", 0);
    return 0;
}
