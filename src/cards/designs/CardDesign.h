#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/VornVersion.h"
#include "platform/engine/Color.h"

namespace tollavex {

// The parameters of one card design as the design data gives them (assets/cards/designs.json),
// read by CardDesignCatalog and drawn by CardFacePainter and CardTemplateBuilder. An edition
// is a layout family (outline, where the rating, name band and attributes sit, typefaces);
// a design within it picks colours, a material and effects.

// A box on the card in fractions of the card: centre (u from the left, v from the top) and
// size (of the card's width and height).
struct CardBox {
    float u = 0.5f, v = 0.5f, w = 0.1f, h = 0.1f;
};

// A text label's place and type.
struct CardLabelStyle {
    CardBox box;
    std::string font = "Bebas Neue";
    int weight = 400;
    float maxPx = 64;
    float minPx = 16;
    std::string align = "center";  // left, center, right
    bool uppercase = false;        // shown in capitals, stored as typed
};

// A filled shape of the layout drawn over the photo: a top band, a side rail, a plate.
struct CardPanel {
    CardBox box;
    std::string shape = "rect";  // rect, round, slant, chevron
    float alpha = 1;
};

// A straight line from (u0, v0) to (u1, v1) that fades out at both ends.
struct CardRule {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 0;
};

// Where one layout (big or small) puts its parts.
struct CardLayout {
    CardLabelStyle overall;
    CardLabelStyle position;
    CardBox flag;
    bool hasChemestryStyle = true;
    CardBox chemestryStyle;
    // The photo window; the photo stands on its bottom edge, as wide as the window, and
    // fades out over these parts of the window's height (bottom, top) and width (each side).
    CardBox photo;
    float photoFade = 0.12f;
    float photoTopFade = 0.06f;
    float photoSideFade = 0.1f;
    CardLabelStyle name;
    // The band behind the name, between these heights (fractions of the card's height).
    std::string nameBand = "rules";  // rules, ribbon, tab, slant, none
    float nameBandTop = 0.57f;
    float nameBandBottom = 0.66f;
    bool hasAttributes = true;
    // Six attributes in `attributeColumns` columns filled top to bottom: 2 gives two columns
    // of three, 3 two rows of three, 6 one row of six.
    CardLabelStyle attributeValue;  // box of the first value; the others follow the grid
    CardLabelStyle attributeName;   // box of the first name
    int attributeColumns = 2;
    float attributeColumnOffset = 0.4f;  // u between columns
    float attributeRowStep = 0.06f;      // v between rows
    bool attributeTiles = false;         // a plate behind each value and name
    std::vector<CardPanel> panels;
    std::vector<CardRule> rules;

    // The box of attribute `slot` (0..5) in the grid whose first box is `first`.
    CardBox AttributeBox(CardBox first, int slot) const {
        const int rows = (6 + attributeColumns - 1) / attributeColumns;
        first.u += static_cast<float>(slot / rows) * attributeColumnOffset;
        first.v += static_cast<float>(slot % rows) * attributeRowStep;
        return first;
    }
};

struct CardPattern {
    std::string kind = "none";  // diagonal, cross, dots, hex, rays, waves, chevron, carbon, none
    Color color = Color::White();
    float alpha = 0.08f;
    float spacing = 16;  // pixels
    float lineWidth = 2;
};

// The surface the face is made of: the tiers' grain (bronze), brushed metal (silver) and
// polished metal with a bright edge (gold).
struct CardMaterial {
    std::string kind = "none";  // grain, brushed, polished, none
    float strength = 1;
};

// One visual effect of a design. Each kind reads the fields it needs:
//   foil       holographic colours shifting with hue along `angle` (alpha, size = band width)
//   aurora     soft curtains of shifting hue (color, color2, alpha, count, v)
//   beams      floodlight cones from the top corners (color, alpha, count)
//   rays       light rays from (u, v) (color, alpha, count)
//   starfield  stars of up to `size` pixels (color, color2, alpha, count, seed)
//   halftone   print dots growing towards the bottom (color, alpha, size = dot pitch, angle)
//   shards     crystal facets, each of its own hue (color, alpha, count, seed)
//   lattice    a fine triangle grid (color, alpha, size = cell)
//   guilloche  engraved rosettes of fine curves around (u, v) (color, alpha, count)
//   brush      painted brush strokes (color, color2, alpha, count, size = stroke, seed)
//   grid       a glowing floor grid running to the horizon at v (color, alpha, count)
//   streaks    speed lines at `angle` (color, alpha, count, seed)
//   glowLines  glowing lines along the outline, in front of the photo (color, alpha, size)
//   flare      a bright star of light at (u, v), in front of the photo (color, alpha, size)
struct CardEffect {
    std::string kind;
    Color color = Color::White();
    Color color2 = Color::White();
    float alpha = 0.3f;
    int count = 60;
    float size = 8;
    float angle = 0;
    float u = 0.5f, v = 0.35f;
    uint32_t seed = 1;
};

// The names the design data may use, each drawn by the painters.
inline constexpr std::array<std::string_view, 3> CARD_SHAPES = {"shield", "crest", "cut"};
inline constexpr std::array<std::string_view, 4> CARD_MATERIALS = {"none", "grain", "brushed",
                                                                   "polished"};
inline constexpr std::array<std::string_view, 9> CARD_PATTERNS = {
    "none", "diagonal", "cross", "dots", "hex", "rays", "waves", "chevron", "carbon"};
inline constexpr std::array<std::string_view, 14> CARD_EFFECTS = {
    "foil",    "aurora",    "beams", "rays", "starfield", "halftone",  "shards",
    "lattice", "guilloche", "brush", "grid", "streaks",   "glowLines", "flare"};
inline constexpr std::array<std::string_view, 5> CARD_NAME_BANDS = {"rules", "ribbon", "tab",
                                                                    "slant", "none"};
inline constexpr std::array<std::string_view, 4> CARD_PANEL_SHAPES = {"rect", "round", "slant",
                                                                      "chevron"};

// One card design: identity, artwork parameters and layouts. Read from the design data.
struct CardDesign {
    int64_t id = 0;
    std::string name;
    VornVersion vornVersion = VornVersion::VORN_22;

    std::string shape = "shield";  // shield, crest, cut
    std::vector<Color> base;       // gradient stops, evenly spread
    float baseAngle = 20;          // degrees from vertical
    CardMaterial material;
    Color sheen = Color::White();
    float sheenAlpha = 0.35f;
    CardPattern pattern;
    std::vector<CardEffect> effects;
    Color rim = Color::FromBytes(60, 40, 10);
    Color rimLight = Color::FromBytes(255, 240, 200);
    float rimWidth = 10;
    Color innerBorder = Color::FromBytes(255, 240, 200);
    Color innerBorder2 = Color::FromBytes(120, 80, 30);
    Color glow = Color::FromBytes(255, 255, 255, 120);
    Color band = Color::FromBytes(0, 0, 0, 40);   // the name band
    Color panel = Color::FromBytes(0, 0, 0, 40);  // panels and attribute tiles
    Color text = Color::Black();
    Color nameColor = Color::Black();  // the name, on its band
    Color accent = Color::Black();     // attribute names
    Color value = Color::Black();      // attribute values
    Color line = Color::Black();
    Color badge = Color::Black();  // the add-picture badge
    bool textShadow = false;
    Color iconTint = Color::White();

    CardLayout big;
    CardLayout small;
};

}  // namespace tollavex
