#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/VornVersion.h"
#include "platform/engine/Color.h"

namespace tollavex {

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
};

// Where one layout (big or small) puts its parts.
struct CardLayout {
    CardLabelStyle overall;
    CardLabelStyle position;
    CardBox flag;
    bool hasChemestryStyle = true;
    CardBox chemestryStyle;
    CardBox photo;
    float photoFade = 0.12f;  // part of the photo window's height that fades out at the bottom
    CardLabelStyle name;
    bool hasAttributes = true;
    CardLabelStyle attributeValue;       // box of the first value; the others follow the grid
    CardLabelStyle attributeName;        // box of the first name
    float attributeColumnOffset = 0.4f;  // u between the two columns
    float attributeRowStep = 0.06f;      // v between rows
    // Horizontal rules above and below the name, and the rule under the position.
    float nameRuleTop = 0.57f;
    float nameRuleBottom = 0.66f;
    float positionRule = 0.29f;
};

struct CardPattern {
    std::string kind = "none";  // diagonal, cross, dots, hex, rays, waves, chevron, carbon, none
    Color color = Color::White();
    float alpha = 0.08f;
    float spacing = 16;  // pixels
    float lineWidth = 2;
};

// One card design: identity, artwork parameters and layouts. Read from the design data.
struct CardDesign {
    int64_t id = 0;
    std::string name;
    VornVersion vornVersion = VornVersion::VORN_22;

    std::string shape = "shield";  // shield, crest, cut
    std::vector<Color> base;       // gradient stops, evenly spread
    float baseAngle = 20;          // degrees from vertical
    Color sheen = Color::White();
    float sheenAlpha = 0.35f;
    CardPattern pattern;
    Color rim = Color::FromBytes(60, 40, 10);
    Color rimLight = Color::FromBytes(255, 240, 200);
    float rimWidth = 10;
    Color innerBorder = Color::FromBytes(255, 240, 200);
    Color innerBorder2 = Color::FromBytes(120, 80, 30);
    Color glow = Color::FromBytes(255, 255, 255, 120);
    Color band = Color::FromBytes(0, 0, 0, 40);
    bool holographic = false;
    float holographicAlpha = 0.22f;
    Color text = Color::Black();
    Color accent = Color::Black();  // attribute names
    Color value = Color::Black();   // attribute values
    Color line = Color::Black();
    Color badge = Color::Black();  // the add-picture badge
    bool textShadow = false;
    Color iconTint = Color::White();

    CardLayout big;
    CardLayout small;
};

}  // namespace tollavex
