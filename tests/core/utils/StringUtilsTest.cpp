#include "core/utils/StringUtils.h"

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/locid.h>

namespace tollavex {
namespace {

// Sets ICU's default locale for one test and puts the previous one back.
class ScopedDefaultLocale {
  public:
    explicit ScopedDefaultLocale(const char* name) : previous_(icu::Locale::getDefault()) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(name), status);
    }
    ~ScopedDefaultLocale() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(previous_, status);
    }

  private:
    icu::Locale previous_;
};

TEST(StringUtilsTest, IsEmpty) {
    EXPECT_TRUE(StringUtils::IsEmpty(std::nullopt));
    EXPECT_TRUE(StringUtils::IsEmpty(std::string()));
    EXPECT_FALSE(StringUtils::IsEmpty(std::string(" ")));
    EXPECT_FALSE(StringUtils::IsEmpty("a"));
}

TEST(StringUtilsTest, CapitalizeFirstLetter) {
    ScopedDefaultLocale locale("en_GB");
    EXPECT_EQ(StringUtils::CapitalizeFirstLetter("mORVI"), "Morvi");
    EXPECT_EQ(StringUtils::CapitalizeFirstLetter(""), "");
    EXPECT_EQ(StringUtils::CapitalizeFirstLetter("m"), "M");
    EXPECT_EQ(StringUtils::CapitalizeFirstLetter("éDER"), "Éder");
    EXPECT_EQ(StringUtils::CapitalizeFirstLetter("ÖZIL"), "Özil");
    EXPECT_EQ(StringUtils::CapitalizeFirstLetter("ßa"), "SSa");
    EXPECT_EQ(StringUtils::CapitalizeFirstLetter("1ABC"), "1abc");
    EXPECT_EQ(StringUtils::CapitalizeFirstLetter("𝒜BC"), "𝒜bc");  // a code point beyond the BMP
}

TEST(StringUtilsTest, CapitalizeFirstLetterFollowsTheDefaultLanguage) {
    ScopedDefaultLocale locale("tr_TR");
    EXPECT_EQ(StringUtils::CapitalizeFirstLetter("istanbul"), "İstanbul");
    EXPECT_EQ(StringUtils::CapitalizeFirstLetter("iSTANBUL"), "İstanbul");
}

TEST(StringUtilsTest, CapitalizeAllWordsBeforeSpace) {
    ScopedDefaultLocale locale("en_GB");
    EXPECT_EQ(StringUtils::CapitalizeAllWordsBeforeSpace("cote  d ivoire"), "Cote  D Ivoire");
    EXPECT_EQ(StringUtils::CapitalizeAllWordsBeforeSpace(""), "");
    EXPECT_EQ(StringUtils::CapitalizeAllWordsBeforeSpace(" bosnia and herzegovina "),
              " Bosnia And Herzegovina ");
    EXPECT_EQ(StringUtils::CapitalizeAllWordsBeforeSpace("ENGLAND"), "England");
    EXPECT_EQ(StringUtils::CapitalizeAllWordsBeforeSpace("   "), "   ");
}

TEST(StringUtilsTest, ReplaceFirst) {
    EXPECT_EQ(StringUtils::ReplaceFirst("a-b-c", "-", "+"), "a+b-c");
    EXPECT_EQ(StringUtils::ReplaceFirst("abc", "x", "y"), "abc");
    EXPECT_EQ(StringUtils::ReplaceFirst("Mürlen Mürlen", "ü", "ue"), "Muerlen Mürlen");
    EXPECT_EQ(StringUtils::ReplaceFirst("abcabc", "abc", ""), "abc");
    EXPECT_EQ(StringUtils::ReplaceFirst("abc", "", "x"), "xabc");
}

TEST(StringUtilsTest, ReplaceAt) {
    EXPECT_EQ(StringUtils::ReplaceAt("abc", 1, U'x'), "axc");
    EXPECT_EQ(StringUtils::ReplaceAt("Mürlen", 1, U'u'), "Murlen");
    EXPECT_EQ(StringUtils::ReplaceAt("Murlen", 1, U'ü'), "Mürlen");
    EXPECT_EQ(StringUtils::ReplaceAt("éa", 1, U'😀'), "é😀");
    EXPECT_THROW(StringUtils::ReplaceAt("abc", 3, U'x'), std::out_of_range);
    EXPECT_THROW(StringUtils::ReplaceAt("abc", -1, U'x'), std::out_of_range);
    EXPECT_THROW(StringUtils::ReplaceAt("", 0, U'x'), std::out_of_range);
    EXPECT_THROW(StringUtils::ReplaceAt("ü", 1, U'x'), std::out_of_range);  // two bytes, one char
    EXPECT_THROW(StringUtils::ReplaceAt("abc", 0, char32_t{0xD800}), std::invalid_argument);
}

TEST(StringUtilsTest, AreEqualInvarianCulture) {
    EXPECT_TRUE(StringUtils::AreEqualInvarianCulture("Mürlen", "Murlen"));
    EXPECT_FALSE(StringUtils::AreEqualInvarianCulture("mürlen", "Murlen"));
    EXPECT_TRUE(StringUtils::AreEqualInvarianCulture("Côte d'Ivoire", "Cote d'Ivoire"));
    EXPECT_TRUE(StringUtils::AreEqualInvarianCulture("Mu\u0308rlen", "Mürlen"));  // decomposed
    EXPECT_FALSE(StringUtils::AreEqualInvarianCulture("Murlen", "Murlens"));
    EXPECT_TRUE(StringUtils::AreEqualInvarianCulture("", ""));
    // What ICU's root collation does with letters that carry a stroke or slash: equal to the
    // plain letter at primary strength.
    EXPECT_TRUE(StringUtils::AreEqualInvarianCulture("Łukasz", "Lukasz"));
    EXPECT_TRUE(StringUtils::AreEqualInvarianCulture("Ødegaard", "Odegaard"));
}

TEST(StringUtilsTest, ContainsInvariantCulture) {
    EXPECT_TRUE(StringUtils::ContainsInvariantCulture("Tomas Mürlen", "Murlen"));
    EXPECT_FALSE(StringUtils::ContainsInvariantCulture("Tomas Mürlen", "murlen"));
    EXPECT_TRUE(StringUtils::ContainsInvariantCulture("thomas mürlen", "murlen"));
    EXPECT_TRUE(StringUtils::ContainsInvariantCulture("Tomas Murlen", "Mürlen"));
    EXPECT_TRUE(StringUtils::ContainsInvariantCulture("Tomas Mu\u0308rlen", "Mu"));
    EXPECT_TRUE(StringUtils::ContainsInvariantCulture("Tomas Mürlen", "Mu"));
    EXPECT_FALSE(StringUtils::ContainsInvariantCulture("Tomas Mürlen", "Mux"));
    EXPECT_TRUE(StringUtils::ContainsInvariantCulture("côte d'ivoire", "cote d"));
    EXPECT_TRUE(StringUtils::ContainsInvariantCulture("Robert Lewandorik", "Lewandorik"));
    EXPECT_FALSE(StringUtils::ContainsInvariantCulture("Robert", "Robert Lewandorik"));
}

TEST(StringUtilsTest, PrintableAsciiCharactersAreAllDistinct) {
    // ContainsInvariantCulture takes a plain substring search when both texts are printable
    // ASCII; that is exact only while the collation tells every such character apart.
    for (char a = 0x20; a <= 0x7E; ++a) {
        for (char b = 0x20; b <= 0x7E; ++b) {
            ASSERT_EQ(StringUtils::AreEqualInvarianCulture(std::string(1, a), std::string(1, b)),
                      a == b)
                << "'" << a << "' vs '" << b << "'";
        }
    }
    EXPECT_TRUE(StringUtils::ContainsInvariantCulture("Cote D'Ivoire", "D'I"));
    EXPECT_FALSE(StringUtils::ContainsInvariantCulture("Cote D'Ivoire", "d'i"));
    EXPECT_TRUE(StringUtils::ContainsInvariantCulture("Cote D'Ivoire", "Côte"));  // ICU path
}

TEST(StringUtilsTest, ContainsFindsACaseMatchAfterACaseBlindOne) {
    // The first case-blind match ("a" at 0) has the wrong case; the one at 2 is right.
    // The accented letters keep these on ICU's search rather than the ASCII shortcut.
    EXPECT_TRUE(StringUtils::ContainsInvariantCulture("ààA", "A"));
    EXPECT_FALSE(StringUtils::ContainsInvariantCulture("ààà", "A"));
    EXPECT_TRUE(StringUtils::ContainsInvariantCulture("nànàNà", "àNa"));
    EXPECT_FALSE(StringUtils::ContainsInvariantCulture("nànànà", "àNa"));
}

TEST(StringUtilsTest, ContainsWithEmptyTexts) {
    EXPECT_TRUE(StringUtils::ContainsInvariantCulture("abc", ""));
    EXPECT_TRUE(StringUtils::ContainsInvariantCulture("", ""));
    EXPECT_FALSE(StringUtils::ContainsInvariantCulture("", "a"));
    EXPECT_TRUE(StringUtils::ContainsInvariantCulture("abc", "\u0301"));  // ignorable only
}

TEST(StringUtilsTest, ContainsAlternatingPatternsGivesStableAnswers) {
    // The per-thread search is reused across calls: changing pattern and text must not leak.
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(StringUtils::ContainsInvariantCulture("Tomas Mürlen", "Murlen"));
        EXPECT_FALSE(StringUtils::ContainsInvariantCulture("Lionel Morvi", "Murlen"));
        EXPECT_TRUE(StringUtils::ContainsInvariantCulture("Lionel Morvi", "Morvi"));
        EXPECT_FALSE(StringUtils::ContainsInvariantCulture("Tomas Mürlen", "Morvi"));
    }
}

TEST(StringUtilsTest, ContainsFromManyThreads) {
    std::vector<std::thread> threads;
    std::vector<int> failures(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 500; ++i) {
                if (!StringUtils::ContainsInvariantCulture("Kylan Mbavé", "Mbave") ||
                    StringUtils::ContainsInvariantCulture("Kylan Mbavé", "mbave") ||
                    !StringUtils::AreEqualInvarianCulture("Mbavé", "Mbave")) {
                    ++failures[static_cast<std::size_t>(t)];
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (int count : failures) {
        EXPECT_EQ(count, 0);
    }
}

}  // namespace
}  // namespace tollavex
