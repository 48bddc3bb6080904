/*
 * Checks how separated text is split into rows and fields, both directly and through the
 * asynchronous form with a listener. The fields are views into a shared text, which is the
 * caller's own unless it had to be mended, and each repair is listed with its row and column. In
 * the asynchronous form a worker splits the text and the rows reach the listener as the engine is
 * stepped, so those tests need a live engine and step it until the results are in.
 */
#include "core/data/CSVReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/data/ReferenceTableFixtures.h"
#include "core/records/StoredText.h"
#include "platform/engine/Engine.h"

namespace tollavex {
namespace {

using reference_fixtures::Shared;
using reference_fixtures::StepUntil;
using Rows = std::vector<std::vector<std::string>>;

// Copies the views into strings, so a result can be compared and kept after its rows are gone.
Rows ToRows(const CSVRows& rows) {
    Rows out;
    for (size_t i = 0; i < rows.RowCount(); ++i)
        out.emplace_back(rows[i].begin(), rows[i].end());
    return out;
}

TEST(CSVReaderTest, SplitsLinesIntoTrimmedRowsOfVerbatimFields) {
    struct Case {
        const char* what;
        std::string text;
        char separator;
        Rows rows;
    };
    // There is one more row than there are line feeds, even for empty text, and one more field in
    // a row than separators. Trimming touches only the ends of a whole row, so spaces beside an
    // inner separator stay in their fields.
    const Case cases[] = {
        {"last line without a line feed", "a;b\nc;d", ';', {{"a", "b"}, {"c", "d"}}},
        {"a final line feed gives an empty row", "a;b\nc;d\n", ';', {{"a", "b"}, {"c", "d"}, {""}}},
        {"carriage returns go with the trim",
         "a;b\r\nc;d\r\n",
         ';',
         {{"a", "b"}, {"c", "d"}, {""}}},
        {"empty fields are kept", "a;;b;\n;", ';', {{"a", "", "b", ""}, {"", ""}}},
        {"empty text", "", ';', {{""}}},
        {"empty lines", "\n\n", ';', {{""}, {""}, {""}}},
        {"rows trimmed, fields not", "  a ; b \t\r\n\tc", ';', {{"a ", " b"}, {"c"}}},
        {"Unicode white space at the ends", "\u00A0\u3000x;y\u2009", ';', {{"x", "y"}}},
        {"letters beyond ASCII",
         "Łukasz Żmuda;Çağlar Öztürk",
         ';',
         {{"Łukasz Żmuda", "Çağlar Öztürk"}}},
        {"another separator", "a;b,c", ',', {{"a;b", "c"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToRows(CSVReader::GetCSVData(c.text, c.separator)), c.rows) << c.what;
    }
}

// The tables' one door: what comes in is well-formed and of sane length, and says so.
TEST(CSVReaderTest, MendsTextsThatAreNotUtf8OrTooLongAndListsThem) {
    using Kind = CSVRepair::Kind;
    // The UTF-8 form of U+FFFD, the replacement character.
    const std::string R = "\xEF\xBF\xBD";
    std::string longName;
    // Each letter takes two bytes, so the expected cut at twice the limit in bytes shows that the
    // limit counts characters.
    for (int i = 0; i < 300; ++i)
        longName += "ø";
    const CSVRows rows =
        CSVReader::GetCSVData("id;name\n1;Ana\xFF;x\n2;" + longName + "\n3;\xC3(", ';');
    // Only the bad byte is replaced. 0xC3 opens a two-byte sequence that the bracket cannot
    // continue, so the bracket survives as a character of its own.
    EXPECT_EQ(ToRows(rows), (Rows{{"id", "name"},
                                  {"1", "Ana" + R, "x"},
                                  {"2", longName.substr(0, 2 * MAX_TEXT_CHARACTERS)},
                                  {"3", R + "("}}));
    // Rows and columns count from 0 with the header as row 0, so 1, 1 is Ana's name.
    EXPECT_EQ(rows.Repairs(),
              (std::vector<CSVRepair>{
                  {1, 1, Kind::NotUtf8}, {2, 1, Kind::TooLong}, {3, 1, Kind::NotUtf8}}));
    // A table that needs nothing is not copied.
    const auto text = Shared("id;name\n7;Ørjan");
    const CSVRows clean = CSVReader::GetCSVData(text, ';');
    // This compares the pointers, not the contents.
    EXPECT_EQ(clean.Text(), text);
    EXPECT_TRUE(clean.Repairs().empty());
}

TEST(CSVReaderTest, FieldsAreViewsIntoTheSharedText) {
    const auto text = Shared("id;name\n7;Ørjan Kløve");
    const CSVRows rows = CSVReader::GetCSVData(text, ';');
    ASSERT_EQ(rows.Text(), text);
    const char* begin = text->data();
    const char* end = begin + text->size();
    for (size_t i = 0; i < rows.RowCount(); ++i)
        for (std::string_view field : rows[i])
            EXPECT_TRUE(field.data() >= begin && field.data() + field.size() <= end) << field;

    // A null text reads like an empty one: one row with one empty field.
    EXPECT_EQ(ToRows(CSVReader::GetCSVData(std::shared_ptr<const std::string>(), ';')), Rows{{""}});
}

TEST(CSVReaderTest, AsyncListenersRunOnTheMainThreadInTheOrderAsked) {
    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    const auto mainThread = std::this_thread::get_id();
    const std::vector<std::shared_ptr<const std::string>> texts = {
        Shared("h\n1"), Shared("h\n1\n2"), Shared("h\n1\n2\n3"), Shared("h;i")};
    std::vector<size_t> rowCounts;
    // Each text gives a different number of rows, so the list of counts shows the order of
    // delivery.
    for (const auto& text : texts) {
        CSVReader::GetCSVData(
            text, ';',
            [&, text](const CSVRows& rows, const std::shared_ptr<const std::string>& csv,
                      char separator) {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                EXPECT_EQ(csv, text);
                EXPECT_EQ(separator, ';');
                rowCounts.push_back(rows.RowCount());
            });
    }
    EXPECT_TRUE(rowCounts.empty()) << "returns before splitting";
    ASSERT_TRUE(StepUntil(engine, [&] { return rowCounts.size() == texts.size(); }));
    EXPECT_EQ(rowCounts, (std::vector<size_t>{2, 3, 4, 1}));
}

TEST(CSVReaderTest, ANewEngineGetsParsesDeliveredAfterTheOldOneWentMidParse) {
    {
        Engine first{EngineOptions{.fixedDeltaTime = 0.02}};
        bool delivered = false;
        CSVReader::GetCSVData(Shared("h\n1"), ';',
                              [&](const CSVRows&, const auto&, char) { delivered = true; });
        // Waiting for a first delivery proves that the worker is running before the next text is
        // left behind.
        ASSERT_TRUE(StepUntil(first, [&] { return delivered; }));
        // Most likely still undelivered when the engine goes, leaving the worker waiting on it.
        CSVReader::GetCSVData(Shared("h\n2"), ';', [](const CSVRows&, const auto&, char) {});
    }
    Engine second{EngineOptions{.fixedDeltaTime = 0.02}};
    size_t rows = 0;
    CSVReader::GetCSVData(Shared("h\n1\n2"), ';',
                          [&](const CSVRows& r, const auto&, char) { rows = r.RowCount(); });
    ASSERT_TRUE(StepUntil(second, [&] { return rows != 0; }));
    EXPECT_EQ(rows, 3u);
}

}  // namespace
}  // namespace tollavex
