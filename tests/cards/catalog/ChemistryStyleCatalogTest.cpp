#include "cards/catalog/ChemistryStyleCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cards/catalog/ChemistryStyleIcon.h"
#include "platform/engine/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace tollavex {
namespace {

constexpr size_t MIN_STYLES_PER_EDITION = 12;

// Pixels with some cover, and how many of them are near white (the glyph).
struct Coverage {
    size_t covered = 0;
    size_t white = 0;
};

Coverage Measure(const Texture& texture) {
    Coverage coverage;
    for (const Color32& pixel : texture.GetPixels32()) {
        if (pixel.a > 16)
            ++coverage.covered;
        if (pixel.a > 200 && pixel.r > 230 && pixel.g > 230 && pixel.b > 230)
            ++coverage.white;
    }
    return coverage;
}

// Drawn once for the suite.
class ShippedChemistryStyles : public ::testing::Test {
  protected:
    static const ChemistryStyleCatalog& Catalog() {
        static const ChemistryStyleCatalog shipped = ChemistryStyleCatalog::LoadShipped();
        return shipped;
    }
    static const std::vector<KELChemestryStyle>& Styles() {
        return Catalog().kelChemestryStyles.kelChemestryStyles;
    }
    const ChemistryStyleCatalog* catalog = &Catalog();
};

TEST_F(ShippedChemistryStyles, EveryEditionHasEnoughStylesWithUniqueIdsAndNames) {
    EXPECT_TRUE(catalog->errors.empty()) << catalog->errors.front();
    std::map<VornVersion, size_t> perEdition;
    std::set<int64_t> ids;
    std::map<VornVersion, std::set<std::string>> names;
    for (const KELChemestryStyle& style : Styles()) {
        ++perEdition[style.vornVersion];
        EXPECT_TRUE(ids.insert(style.id).second) << "id " << style.id << " repeats";
        EXPECT_FALSE(style.chemestryStyleName.empty()) << style.id;
        EXPECT_TRUE(names[style.vornVersion].insert(style.chemestryStyleName).second)
            << style.chemestryStyleName << " twice in " << style.vornVersion;
    }
    for (VornVersion edition : {VornVersion::VORN_22, VornVersion::VORN_23, VornVersion::RELL_24})
        EXPECT_GE(perEdition[edition], MIN_STYLES_PER_EDITION) << edition;
}

TEST_F(ShippedChemistryStyles, DefaultsAreEachEditionsBalancedStyle) {
    ASSERT_EQ(catalog->editions.size(), 3u);
    for (const ChemistryStyleEdition& edition : catalog->editions) {
        const auto style = std::find_if(Styles().begin(), Styles().end(), [&](const auto& s) {
            return s.id == edition.defaultChemestryStyleId;
        });
        ASSERT_NE(style, Styles().end()) << edition.vornVersion;
        EXPECT_EQ(style->vornVersion, edition.vornVersion);
        EXPECT_EQ(style->chemestryStyleName, "Balanced");
    }
    // The editor opens on the first edition's balanced style.
    EXPECT_EQ(catalog->DefaultChemestryStyleId(), 22001);
    EXPECT_EQ(catalog->DefaultChemestryStyleId(VornVersion::RELL_24), 24001);
}

TEST_F(ShippedChemistryStyles, EveryIconIsASquareBadgeOnATransparentGround) {
    for (const KELChemestryStyle& style : Styles()) {
        SCOPED_TRACE(style.chemestryStyleName + " " + std::to_string(style.id));
        ASSERT_TRUE(style.chemestryStyleSprite);
        const Texture& texture = *style.chemestryStyleSprite->GetTexture();
        ASSERT_EQ(texture.GetWidth(), ChemistryStyleIcon::DEFAULT_SIZE);
        ASSERT_EQ(texture.GetHeight(), ChemistryStyleIcon::DEFAULT_SIZE);
        for (const auto& [x, y] : {std::pair{0, 0}, {255, 0}, {0, 255}, {255, 255}})
            EXPECT_EQ(texture.GetPixel32(x, y).a, 0) << x << "," << y;
        EXPECT_EQ(texture.GetPixel32(128, 128).a, 255);
        const Coverage coverage = Measure(texture);
        EXPECT_GT(coverage.covered, 256u * 256u / 2);
        EXPECT_GT(coverage.white, 1500u) << "the glyph is missing";
    }
}

TEST(ChemistryStyleIcon, EveryGlyphDrawsItsOwnPicture) {
    const Color badge = Color::FromBytes(47, 125, 225);
    const auto plain = ChemistryStyleIcon::Draw("no-such-glyph", badge);
    ASSERT_TRUE(plain);
    EXPECT_LT(Measure(*plain).white, 200u) << "an unknown glyph leaves the badge plain";

    // Each glyph's white shape must differ clearly from every other one.
    std::vector<std::pair<std::string_view, std::vector<bool>>> shapes;
    for (const std::string_view glyph : ChemistryStyleIcon::GlyphNames()) {
        ASSERT_TRUE(ChemistryStyleIcon::IsKnownGlyph(glyph));
        const auto icon = ChemistryStyleIcon::Draw(glyph, badge);
        ASSERT_TRUE(icon) << glyph;
        std::vector<bool> shape;
        for (const Color32& pixel : icon->GetPixels32())
            shape.push_back(pixel.a > 200 && pixel.r > 230 && pixel.g > 230 && pixel.b > 230);
        for (const auto& [other, otherShape] : shapes) {
            size_t differing = 0;
            for (size_t i = 0; i < shape.size(); ++i)
                differing += shape[i] != otherShape[i];
            EXPECT_GT(differing, 1000u) << glyph << " looks like " << other;
        }
        shapes.emplace_back(glyph, std::move(shape));
    }
    EXPECT_GE(shapes.size(), MIN_STYLES_PER_EDITION);
    // Any size a texture can hold; none beyond.
    EXPECT_EQ(ChemistryStyleIcon::Draw("star", badge, 64)->GetWidth(), 64);
    EXPECT_FALSE(ChemistryStyleIcon::Draw("star", badge, 0));
}

TEST(ChemistryStyleCatalogParse, FaultsAreNamedAndTheRestIsKept) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;  // fragment of the one error line; none for a clean file
        size_t styles;
    };
    const Case cases[] = {
        {"clean",
         R"({"editions":[{"edition":23,"defaultChemestryStyleId":7,
             "styles":[{"id":7,"name":"Balanced","icon":"star","color":"#8A94A6"}]}]})",
         nullptr, 1},
        {"not JSON", "{\"editions\": [", "is no valid JSON", 0},
        {"no editions", R"({"styles":[]})", "no \"editions\" array", 0},
        {"unknown edition", R"({"editions":[{"edition":30,"styles":[]}]})", "unknown edition 30",
         0},
        {"style without id",
         R"({"editions":[{"edition":22,"styles":[{"name":"X","icon":"star","color":"#000000"},
             {"id":3,"name":"Y","icon":"star","color":"#000000"}]}]})",
         "style 0 has no positive integer id", 1},
        {"unknown icon keeps a plain badge",
         R"({"editions":[{"edition":22,"styles":[{"id":3,"name":"Y","icon":"kite","color":"#000000"}]}]})",
         "unknown icon 'kite'", 1},
        {"bad colour",
         R"({"editions":[{"edition":22,"styles":[{"id":3,"name":"Y","icon":"star","color":"red"}]}]})",
         "bad color 'red'", 1},
        {"bad default",
         R"({"editions":[{"edition":22,"defaultChemestryStyleId":"x","styles":[]}]})",
         "bad defaultChemestryStyleId", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const ChemistryStyleCatalog catalog = ChemistryStyleCatalog::Parse(c.text, "styles.json");
        EXPECT_EQ(catalog.kelChemestryStyles.kelChemestryStyles.size(), c.styles);
        for (const auto& style : catalog.kelChemestryStyles.kelChemestryStyles)
            EXPECT_TRUE(style.chemestryStyleSprite) << "every kept style has a picture";
        if (!c.error) {
            EXPECT_TRUE(catalog.errors.empty()) << catalog.errors.front();
            continue;
        }
        ASSERT_EQ(catalog.errors.size(), 1u);
        EXPECT_NE(catalog.errors[0].find(c.error), std::string::npos) << catalog.errors[0];
        EXPECT_EQ(catalog.errors[0].rfind("styles.json", 0), 0u) << "names the file";
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    }
}

TEST(ChemistryStyleCatalogLoad, AMissingFileGivesAnEmptyCatalogueAndOneError) {
    const ChemistryStyleCatalog catalog = ChemistryStyleCatalog::Load("/nonexistent-assets");
    EXPECT_TRUE(catalog.kelChemestryStyles.kelChemestryStyles.empty());
    ASSERT_EQ(catalog.errors.size(), 1u);
    EXPECT_NE(catalog.errors[0].find("cannot be read"), std::string::npos);
    EXPECT_EQ(catalog.DefaultChemestryStyleId(), 0);
}

}  // namespace
}  // namespace tollavex
