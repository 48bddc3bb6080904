#include "core/utils/FoldedTextIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/data/ReferenceTables.h"
#include "core/utils/StringUtils.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace tollavex {
namespace {

std::string Lower(const std::string& text) {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    unicode.toLower(icu::Locale::getRoot());
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

std::vector<size_t> ByCollation(const std::vector<std::string>& texts, const std::string& needle) {
    std::vector<size_t> positions;
    for (size_t i = 0; i < texts.size(); ++i)
        if (needle.empty() || StringUtils::ContainsInvariantCulture(Lower(texts[i]), Lower(needle)))
            positions.push_back(i);
    return positions;
}

TEST(FoldedTextIndexTest, FoldsCaseAndAccents) {
    const std::vector<std::pair<std::string, std::string>> cases = {{"José Ibáñez", "jose ibanez"},
                                                                    {"ØSTERGÅRD", "ostergard"},
                                                                    {"Strauß", "strauss"},
                                                                    {"Łukasz", "lukasz"},
                                                                    {"", ""}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(FoldedTextIndex::Fold(text), expected) << text;
}

// The folded search must find exactly what the invariant-culture comparison finds, over the
// names the app really ships.
TEST(FoldedTextIndexTest, MatchesTheInvariantComparisonOnTheShippedPlayers) {
    ReferenceTables tables = ReferenceTables::LoadShipped();
    ASSERT_TRUE(tables.malePlayersCSV);
    std::vector<std::string> names;
    for (size_t start = tables.malePlayersCSV->find('\n') + 1;
         start < tables.malePlayersCSV->size();) {
        size_t end = tables.malePlayersCSV->find('\n', start);
        if (end == std::string::npos)
            end = tables.malePlayersCSV->size();
        const std::string row = tables.malePlayersCSV->substr(start, end - start);
        const size_t first = row.find(';');
        const size_t second = row.find(';', first + 1);
        const size_t third = row.find(';', second + 1);
        if (third != std::string::npos)
            names.push_back(row.substr(second + 1, third - second - 1));
        start = end + 1;
        if (names.size() >= 3000)
            break;
    }
    ASSERT_GT(names.size(), 100u);
    FoldedTextIndex index;
    index.Build(names);
    for (const std::string needle : {"a", "jo", "SEN", "é", "ø", "ss", "ñ", "ich", "van ", "ö"}) {
        const auto folded = index.Filter(needle);
        const auto collated = ByCollation(names, needle);
        EXPECT_EQ(folded, collated) << needle;
        if (folded != collated) {
            std::vector<size_t> onlyOne;
            std::set_symmetric_difference(folded.begin(), folded.end(), collated.begin(),
                                          collated.end(), std::back_inserter(onlyOne));
            for (size_t i = 0; i < onlyOne.size() && i < 5; ++i)
                ADD_FAILURE() << "differs on " << names[onlyOne[i]];
        }
    }
}

}  // namespace
}  // namespace tollavex
