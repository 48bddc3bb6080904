#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "settings/themes/Theme.h"

namespace tollavex {

// The shipped colour themes (themes/themes.json in the assets folder): the slot ids, the
// themes with a colour for every slot, and which text slots are drawn on which background
// slots. The main scene hands the themes to the theme manager; the assets command checks
// them, contrast included.
struct ThemeCatalog {
    static constexpr std::string_view FILE = "themes/themes.json";
    // Text smaller than a headline needs this much contrast with what it stands on.
    static constexpr double MIN_TEXT_CONTRAST = 4.5;

    struct TextOnBackground {
        std::string text;
        std::string background;
    };
    // The lowest contrast of one theme's text-on-background pairs.
    struct LowestContrast {
        std::string theme;
        TextOnBackground pair;
        double ratio = 0;
    };

    std::vector<std::string> itemIds;
    // Only the complete themes; a theme with a missing or unreadable colour is left out.
    std::vector<Theme> themes;
    std::vector<TextOnBackground> textOnBackground;
    // What is wrong with the file, one line each; empty when it is sound.
    std::vector<std::string> problems;

    static ThemeCatalog Load(const std::string& path);
    // The shipped file, its problems logged.
    static ThemeCatalog LoadShipped();
    static ThemeCatalog Parse(std::string_view jsonText);

    // The colour of `slot` in `theme`; white when the slot is not one of itemIds.
    Color ColorOf(const Theme& theme, std::string_view slot) const;
    // Per theme, in order; none for a catalog without pairs.
    std::vector<LowestContrast> LowestContrasts() const;

    // The relative-luminance contrast of two opaque colours, 1 to 21.
    static double ContrastRatio(Color a, Color b);
};

}  // namespace tollavex
