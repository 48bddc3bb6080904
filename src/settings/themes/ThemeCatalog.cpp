#include "settings/themes/ThemeCatalog.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/ColorHex.h"
#include "platform/engine/Log.h"
#include "platform/services/AppPaths.h"

namespace tollavex {

namespace {

using Json = nlohmann::json;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

double Linear(float channel) {
    const double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(Color color) {
    return 0.2126 * Linear(color.r) + 0.7152 * Linear(color.g) + 0.0722 * Linear(color.b);
}

// The list of texts under `key`; problems for anything else.
std::vector<std::string> ReadTexts(const Json& owner, const char* key, const std::string& where,
                                   std::vector<std::string>& problems) {
    std::vector<std::string> texts;
    const auto found = owner.find(key);
    if (found == owner.end() || !found->is_array()) {
        problems.push_back(where + " has no list " + Quoted(key));
        return texts;
    }
    for (const Json& item : *found) {
        if (item.is_string())
            texts.push_back(item.get<std::string>());
        else
            problems.push_back(where + ": " + Quoted(key) + " holds something other than text");
    }
    return texts;
}

void ReadItemIds(const Json& root, ThemeCatalog& catalog) {
    catalog.itemIds = ReadTexts(root, "itemIds", "the theme file", catalog.problems);
    std::set<std::string> seen;
    for (const std::string& id : catalog.itemIds)
        if (!seen.insert(id).second)
            catalog.problems.push_back("slot " + Quoted(id) + " is listed twice");
}

bool IsSlot(const ThemeCatalog& catalog, const std::string& id) {
    return std::find(catalog.itemIds.begin(), catalog.itemIds.end(), id) != catalog.itemIds.end();
}

void ReadPairs(const Json& root, ThemeCatalog& catalog) {
    const auto found = root.find("textOnBackground");
    if (found == root.end())
        return;
    if (!found->is_array()) {
        catalog.problems.push_back("\"textOnBackground\" is not a list");
        return;
    }
    for (const Json& entry : *found) {
        if (!entry.is_object() || !entry.contains("text") || !entry["text"].is_string()) {
            catalog.problems.push_back("a \"textOnBackground\" entry has no text slot");
            continue;
        }
        const std::string text = entry["text"].get<std::string>();
        const std::string where = "the text slot " + Quoted(text);
        if (!IsSlot(catalog, text))
            catalog.problems.push_back(where + " is not a slot");
        for (const std::string& background : ReadTexts(entry, "on", where, catalog.problems)) {
            if (!IsSlot(catalog, background))
                catalog.problems.push_back(Quoted(background) + " under " + where +
                                           " is not a slot");
            catalog.textOnBackground.push_back({text, background});
        }
    }
}

std::optional<Theme> ReadTheme(const Json& entry, size_t position, ThemeCatalog& catalog) {
    auto& problems = catalog.problems;
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
        problems.push_back("theme " + std::to_string(position + 1) + " has no name");
        return std::nullopt;
    }
    Theme theme;
    theme.name = entry["name"].get<std::string>();
    const std::string where = "theme " + Quoted(theme.name);
    if (const auto flag = entry.find("defaultTheme"); flag != entry.end()) {
        if (flag->is_boolean())
            theme.defaultTheme = flag->get<bool>();
        else
            problems.push_back(where + ": \"defaultTheme\" is not true or false");
    }
    const auto colors = entry.find("colors");
    if (colors == entry.end() || !colors->is_object()) {
        problems.push_back(where + " has no \"colors\"");
        return std::nullopt;
    }
    bool complete = true;
    for (const std::string& id : catalog.itemIds) {
        const auto color = colors->find(id);
        std::optional<Color> parsed;
        if (color != colors->end() && color->is_string())
            parsed = ParseHexColor(color->get<std::string>());
        if (!parsed) {
            problems.push_back(where +
                               (color == colors->end() ? " has no colour for slot "
                                                       : " has an unreadable colour for ") +
                               Quoted(id));
            complete = false;
            continue;
        }
        theme.themeColors.push_back(*parsed);
    }
    for (const auto& [id, value] : colors->items())
        if (!IsSlot(catalog, id))
            problems.push_back(where + " colours " + Quoted(id) + ", which is not a slot");
    if (!complete)
        return std::nullopt;
    return theme;
}

void ReadThemes(const Json& root, ThemeCatalog& catalog) {
    const auto found = root.find("themes");
    if (found == root.end() || !found->is_array() || found->empty()) {
        catalog.problems.push_back("the theme file has no themes");
        return;
    }
    for (size_t i = 0; i < found->size(); ++i)
        if (auto theme = ReadTheme((*found)[i], i, catalog))
            catalog.themes.push_back(std::move(*theme));
    const auto defaults = std::count_if(catalog.themes.begin(), catalog.themes.end(),
                                        [](const Theme& theme) { return theme.defaultTheme; });
    if (defaults != 1)
        catalog.problems.push_back("exactly one theme must be the default, not " +
                                   std::to_string(defaults));
}

void CheckPairsAreOpaque(ThemeCatalog& catalog) {
    for (const Theme& theme : catalog.themes)
        for (const auto& pair : catalog.textOnBackground)
            for (const std::string& slot : {pair.text, pair.background})
                if (IsSlot(catalog, slot) && catalog.ColorOf(theme, slot).a < 1.0f)
                    catalog.problems.push_back("theme " + Quoted(theme.name) + ": slot " +
                                               Quoted(slot) + " carries text but is see-through");
}

}  // namespace

ThemeCatalog ThemeCatalog::Load(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        ThemeCatalog failed;
        failed.problems.push_back("cannot read " + path);
        return failed;
    }
    std::stringstream text;
    text << stream.rdbuf();
    return Parse(text.str());
}

ThemeCatalog ThemeCatalog::LoadShipped() {
    ThemeCatalog catalog = Load(AppPaths::ShippedAssetsPath() + "/" + std::string(FILE));
    for (const std::string& problem : catalog.problems)
        Log::Error("Themes: " + problem);
    return catalog;
}

ThemeCatalog ThemeCatalog::Parse(std::string_view jsonText) {
    ThemeCatalog catalog;
    const Json root = Json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        catalog.problems.push_back("the theme file is not a JSON object");
        return catalog;
    }
    ReadItemIds(root, catalog);
    ReadPairs(root, catalog);
    ReadThemes(root, catalog);
    CheckPairsAreOpaque(catalog);
    return catalog;
}

Color ThemeCatalog::ColorOf(const Theme& theme, std::string_view slot) const {
    for (size_t i = 0; i < itemIds.size() && i < theme.themeColors.size(); ++i)
        if (itemIds[i] == slot)
            return theme.themeColors[i];
    return Color::White();
}

std::vector<ThemeCatalog::LowestContrast> ThemeCatalog::LowestContrasts() const {
    std::vector<LowestContrast> lowest;
    if (textOnBackground.empty())
        return lowest;
    for (const Theme& theme : themes) {
        LowestContrast worst{theme.name, {}, 22};
        for (const auto& pair : textOnBackground) {
            const double ratio =
                ContrastRatio(ColorOf(theme, pair.text), ColorOf(theme, pair.background));
            if (ratio < worst.ratio)
                worst = {theme.name, pair, ratio};
        }
        lowest.push_back(std::move(worst));
    }
    return lowest;
}

double ThemeCatalog::ContrastRatio(Color a, Color b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace tollavex
