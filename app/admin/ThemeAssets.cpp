#include "ThemeAssets.h"

#include <algorithm>
#include <cstdio>

#include "input/widgets/UiFactory.h"
#include "settings/themes/ThemeCatalog.h"

namespace tollavex {

std::string ThemeAssets::FormatRatio(double ratio) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", ratio);
    return text;
}

ThemeAssets ThemeAssets::Check(const std::string& assetsDir) {
    const ThemeCatalog catalog =
        ThemeCatalog::Load(assetsDir + "/" + std::string(ThemeCatalog::FILE));
    ThemeAssets report;
    report.slotCount = catalog.itemIds.size();
    for (const std::string& problem : catalog.problems)
        report.problems.push_back("themes: " + problem);
    for (const ui::ThemeSlot slot : ui::ALL_SLOTS)
        if (std::find(catalog.itemIds.begin(), catalog.itemIds.end(), slot.id) ==
            catalog.itemIds.end())
            report.problems.push_back("themes: the interface paints with slot \"" +
                                      std::string(slot.id) + "\", which the file lacks");
    if (catalog.textOnBackground.empty())
        report.problems.push_back("themes: no text slots on background slots to check");

    const auto lowest = catalog.LowestContrasts();
    for (size_t i = 0; i < catalog.themes.size(); ++i) {
        Line line{catalog.themes[i].name, catalog.themes[i].defaultTheme, 0, ""};
        if (i < lowest.size()) {
            line.lowestContrast = lowest[i].ratio;
            line.lowestPair = lowest[i].pair.text + " on " + lowest[i].pair.background;
            if (lowest[i].ratio < ThemeCatalog::MIN_TEXT_CONTRAST)
                report.problems.push_back("theme " + line.name + ": " + line.lowestPair +
                                          " has a contrast of " + FormatRatio(lowest[i].ratio) +
                                          ", below " +
                                          FormatRatio(ThemeCatalog::MIN_TEXT_CONTRAST));
        }
        report.themes.push_back(std::move(line));
    }
    return report;
}

}  // namespace tollavex
