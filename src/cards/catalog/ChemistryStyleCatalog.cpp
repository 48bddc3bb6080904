#include "cards/catalog/ChemistryStyleCatalog.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "cards/catalog/ChemistryStyleIcon.h"
#include "core/data/DataController.h"
#include "platform/engine/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/services/AppPaths.h"

namespace tollavex {

namespace {

// Badges whose colour cannot be read.
constexpr Color FALLBACK_BADGE_COLOR = Color::FromBytes(128, 136, 150);

std::optional<Color> ParseHexColor(const std::string& text) {
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    unsigned red = 0, green = 0, blue = 0;
    int used = 0;
    if (std::sscanf(text.c_str() + 1, "%2x%2x%2x%n", &red, &green, &blue, &used) != 3 || used != 6)
        return std::nullopt;
    return Color::FromBytes(static_cast<int>(red), static_cast<int>(green), static_cast<int>(blue));
}

std::optional<VornVersion> EditionFromNumber(int64_t number) {
    for (const auto& entry : EnumInfo<VornVersion>::entries)
        if (static_cast<int64_t>(entry.value) == number)
            return entry.value;
    return std::nullopt;
}

// Draws each distinct badge once; editions that share a style share its picture.
class IconCache {
  public:
    std::shared_ptr<const Sprite> Get(const std::string& glyph, const std::string& colorText,
                                      Color color) {
        auto& sprite = sprites[{glyph, colorText}];
        if (!sprite) {
            auto made = Sprite::Create(ChemistryStyleIcon::Draw(glyph, color));
            if (made)
                made->name = "chemistry-" + glyph;
            sprite = std::move(made);
        }
        return sprite;
    }

  private:
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const Sprite>> sprites;
};

class Parser {
  public:
    explicit Parser(const std::string& source) : source(source) {}

    ChemistryStyleCatalog Run(std::string_view text) {
        try {
            const auto json = nlohmann::json::parse(text);
            const auto editions = json.find("editions");
            if (!json.is_object() || editions == json.end() || !editions->is_array())
                Fail("has no \"editions\" array");
            else
                for (size_t i = 0; i < editions->size(); ++i)
                    ReadEdition((*editions)[i], i);
        } catch (const nlohmann::json::exception& error) {
            Fail(std::string("is no valid JSON: ") + error.what());
        }
        return std::move(catalog);
    }

  private:
    void Fail(const std::string& why) {
        catalog.errors.push_back(source + " " + why);
        Log::Error("Chemistry styles: " + catalog.errors.back());
    }

    static std::optional<int64_t> PositiveId(const nlohmann::json& object, const char* key) {
        const auto found = object.find(key);
        if (found == object.end() || !found->is_number_integer())
            return std::nullopt;
        const int64_t id = found->get<int64_t>();
        return id > 0 ? std::optional(id) : std::nullopt;
    }

    static std::string Text(const nlohmann::json& object, const char* key) {
        const auto found = object.find(key);
        return found != object.end() && found->is_string() ? found->get<std::string>()
                                                           : std::string();
    }

    void ReadEdition(const nlohmann::json& entry, size_t index) {
        const std::string where = "edition " + std::to_string(index);
        if (!entry.is_object() || !entry.contains("edition") ||
            !entry["edition"].is_number_integer()) {
            Fail(where + " has no edition number");
            return;
        }
        const int64_t number = entry["edition"].get<int64_t>();
        const std::optional<VornVersion> edition = EditionFromNumber(number);
        if (!edition) {
            Fail("names unknown edition " + std::to_string(number));
            return;
        }
        ChemistryStyleEdition read{*edition, 0};
        if (entry.contains("defaultChemestryStyleId")) {
            if (auto id = PositiveId(entry, "defaultChemestryStyleId"))
                read.defaultChemestryStyleId = *id;
            else
                Fail("edition " + std::to_string(number) + " has a bad defaultChemestryStyleId");
        }
        catalog.editions.push_back(read);

        const auto styles = entry.find("styles");
        if (styles == entry.end() || !styles->is_array()) {
            Fail("edition " + std::to_string(number) + " has no \"styles\" array");
            return;
        }
        for (size_t i = 0; i < styles->size(); ++i)
            ReadStyle((*styles)[i], *edition,
                      "edition " + std::to_string(number) + " style " + std::to_string(i));
    }

    void ReadStyle(const nlohmann::json& entry, VornVersion edition, const std::string& where) {
        if (!entry.is_object()) {
            Fail(where + " is no object");
            return;
        }
        const std::optional<int64_t> id = PositiveId(entry, "id");
        if (!id) {
            Fail(where + " has no positive integer id");
            return;
        }
        KELChemestryStyle style;
        style.id = *id;
        style.vornVersion = edition;
        style.chemestryStyleName = Text(entry, "name");
        if (style.chemestryStyleName.empty())
            Fail(where + " (id " + std::to_string(*id) + ") has no name");

        const std::string glyph = Text(entry, "icon");
        if (!ChemistryStyleIcon::IsKnownGlyph(glyph))
            Fail(where + " (id " + std::to_string(*id) + ") has unknown icon '" + glyph + "'");
        const std::string colorText = Text(entry, "color");
        std::optional<Color> color = ParseHexColor(colorText);
        if (!color) {
            Fail(where + " (id " + std::to_string(*id) + ") has bad color '" + colorText + "'");
            color = FALLBACK_BADGE_COLOR;
        }
        style.chemestryStyleSprite = icons.Get(glyph, colorText, *color);
        catalog.kelChemestryStyles.kelChemestryStyles.push_back(std::move(style));
    }

    const std::string& source;
    ChemistryStyleCatalog catalog;
    IconCache icons;
};

}  // namespace

int64_t ChemistryStyleCatalog::DefaultChemestryStyleId() const {
    return editions.empty() ? 0 : editions.front().defaultChemestryStyleId;
}

std::optional<int64_t> ChemistryStyleCatalog::DefaultChemestryStyleId(VornVersion edition) const {
    for (const ChemistryStyleEdition& entry : editions)
        if (entry.vornVersion == edition)
            return entry.defaultChemestryStyleId;
    return std::nullopt;
}

ChemistryStyleCatalog ChemistryStyleCatalog::Load(const std::string& assetsFolder) {
    const std::string path = assetsFolder + "/" + CHEMISTRY_STYLES_FILE;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (file)
        text << file.rdbuf();
    if (!file || file.bad()) {
        ChemistryStyleCatalog catalog;
        catalog.errors.push_back(path + " cannot be read");
        Log::Error("Chemistry styles: " + catalog.errors.back());
        return catalog;
    }
    return Parse(text.str(), path);
}

ChemistryStyleCatalog ChemistryStyleCatalog::LoadShipped() {
    return Load(AppPaths::ShippedAssetsPath());
}

ChemistryStyleCatalog ChemistryStyleCatalog::Parse(std::string_view text,
                                                   const std::string& source) {
    return Parser(source).Run(text);
}

void ChemistryStyleCatalog::SetOn(DataController& controller) const {
    controller.kelChemestryStyles = kelChemestryStyles;
}

}  // namespace tollavex
