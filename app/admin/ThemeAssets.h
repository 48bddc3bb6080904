#pragma once

#include <string>
#include <vector>

namespace tollavex {

// The colour themes as the assets command reports them: each theme's weakest text-on-background
// contrast, and what is wrong with the theme file.
struct ThemeAssets {
    struct Line {
        std::string name;
        bool defaultTheme = false;
        double lowestContrast = 0;
        // "danger on panelLight"
        std::string lowestPair;
    };

    size_t slotCount = 0;
    std::vector<Line> themes;
    std::vector<std::string> problems;

    // "4.96"
    static std::string FormatRatio(double ratio);

    // Every slot the interface paints with must be in the file, every theme must colour every
    // slot, and the text on each background slot must reach the contrast text needs.
    static ThemeAssets Check(const std::string& assetsDir);
};

}  // namespace tollavex
