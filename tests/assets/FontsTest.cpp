// The card and interface fonts come from Debian packages the set-up installs; without them
// fontconfig quietly substitutes another face, so check the match really is the font.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace tollavex {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct Match {
    std::string family;
    std::string file;
};

Match Resolve(const std::string& family) {
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    Match found;
    if (!match)
        return found;
    FcChar8* value = nullptr;
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &value) == FcResultMatch)
        found.family = reinterpret_cast<char*>(value);
    if (FcPatternGetString(match.get(), FC_FILE, 0, &value) == FcResultMatch)
        found.file = reinterpret_cast<char*>(value);
    return found;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

TEST(FontsTest, TheAppFontsResolveToTheirOwnFiles) {
    struct Case {
        const char* family;
        const char* fileFragment;
        const char* package;
    };
    const Case cases[] = {
        {"Bebas Neue", "bebas", "fonts-bebas-neue"},
        {"Roboto Condensed", "robotocondensed", "fonts-roboto-unhinted"},
        {"DejaVu Sans", "dejavusans", "fonts-dejavu-core"},
        {"League Spartan", "leaguespartan", "fonts-league-spartan"},
        {"Yanone Kaffeesatz", "yanonekaffeesatz", "fonts-yanone-kaffeesatz"},
        {"Sora", "sora", "fonts-sora"},
        {"Play", "play", "fonts-play"},
    };
    ASSERT_TRUE(FcInit());
    for (const Case& c : cases) {
        const Match match = Resolve(c.family);
        EXPECT_EQ(match.family, c.family)
            << c.family << " falls back to " << match.file << ": install " << c.package;
        EXPECT_NE(Lower(match.file).find(c.fileFragment), std::string::npos)
            << c.family << " resolves to " << match.file << ": install " << c.package;
    }
}

}  // namespace
}  // namespace tollavex
