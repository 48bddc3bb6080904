#include "cards/designs/CardDesignCatalog.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "cards/designs/CardTemplateBuilder.h"
#include "cards/designs/RecentArt.h"
#include "input/sceneutils/ColorUtils.h"
#include "platform/engine/Log.h"
#include "platform/services/AppPaths.h"

namespace tollavex {

namespace {

using json = nlohmann::json;

Color ParseColor(const json& value, const char* key) {
    const std::string text = value.get<std::string>();
    auto color = ColorUtils::TryParseHtmlColor(text);
    if (!color)
        throw std::invalid_argument(std::string(key) + " is no colour: '" + text + "'");
    return *color;
}

template <typename T>
void Read(const json& object, const char* key, T& field) {
    if (auto it = object.find(key); it != object.end())
        it->get_to(field);
}

void ReadColor(const json& object, const char* key, Color& field) {
    if (auto it = object.find(key); it != object.end())
        field = ParseColor(*it, key);
}

void ReadBox(const json& object, const char* key, CardBox& box) {
    auto it = object.find(key);
    if (it == object.end())
        return;
    const auto& values = *it;
    if (!values.is_array() || values.size() != 4)
        throw std::invalid_argument(std::string(key) + " needs [u, v, w, h]");
    box = {values[0].get<float>(), values[1].get<float>(), values[2].get<float>(),
           values[3].get<float>()};
}

void ReadLabel(const json& object, const char* key, CardLabelStyle& label) {
    auto it = object.find(key);
    if (it == object.end())
        return;
    const json& style = *it;
    ReadBox(style, "box", label.box);
    Read(style, "font", label.font);
    Read(style, "weight", label.weight);
    Read(style, "maxPx", label.maxPx);
    Read(style, "minPx", label.minPx);
    Read(style, "align", label.align);
}

CardLayout ParseLayout(const json& object) {
    CardLayout layout;
    ReadLabel(object, "overall", layout.overall);
    ReadLabel(object, "position", layout.position);
    ReadBox(object, "flag", layout.flag);
    Read(object, "hasChemestryStyle", layout.hasChemestryStyle);
    ReadBox(object, "chemestryStyle", layout.chemestryStyle);
    ReadBox(object, "photo", layout.photo);
    Read(object, "photoFade", layout.photoFade);
    ReadLabel(object, "name", layout.name);
    Read(object, "hasAttributes", layout.hasAttributes);
    ReadLabel(object, "attributeValue", layout.attributeValue);
    ReadLabel(object, "attributeName", layout.attributeName);
    Read(object, "attributeColumnOffset", layout.attributeColumnOffset);
    Read(object, "attributeRowStep", layout.attributeRowStep);
    Read(object, "nameRuleTop", layout.nameRuleTop);
    Read(object, "nameRuleBottom", layout.nameRuleBottom);
    Read(object, "positionRule", layout.positionRule);
    return layout;
}

CardDesign ParseDesign(const json& object, VornVersion edition) {
    CardDesign design;
    design.vornVersion = edition;
    design.id = object.at("id").get<int64_t>();
    design.name = object.at("name").get<std::string>();
    if (design.name.empty())
        throw std::invalid_argument("design " + std::to_string(design.id) + " has no name");
    Read(object, "shape", design.shape);
    if (auto it = object.find("base"); it != object.end())
        for (const auto& stop : *it)
            design.base.push_back(ParseColor(stop, "base"));
    if (design.base.empty())
        throw std::invalid_argument("design " + std::to_string(design.id) + " has no base");
    Read(object, "baseAngle", design.baseAngle);
    ReadColor(object, "sheen", design.sheen);
    Read(object, "sheenAlpha", design.sheenAlpha);
    if (auto it = object.find("pattern"); it != object.end()) {
        Read(*it, "kind", design.pattern.kind);
        ReadColor(*it, "color", design.pattern.color);
        Read(*it, "alpha", design.pattern.alpha);
        Read(*it, "spacing", design.pattern.spacing);
        Read(*it, "lineWidth", design.pattern.lineWidth);
        if (!(design.pattern.spacing >= 4))
            throw std::invalid_argument("pattern spacing below 4 pixels");
    }
    ReadColor(object, "rim", design.rim);
    ReadColor(object, "rimLight", design.rimLight);
    Read(object, "rimWidth", design.rimWidth);
    ReadColor(object, "innerBorder", design.innerBorder);
    ReadColor(object, "innerBorder2", design.innerBorder2);
    ReadColor(object, "glow", design.glow);
    ReadColor(object, "band", design.band);
    Read(object, "holographic", design.holographic);
    Read(object, "holographicAlpha", design.holographicAlpha);
    ReadColor(object, "text", design.text);
    design.accent = design.value = design.line = design.badge = design.text;
    ReadColor(object, "accent", design.accent);
    ReadColor(object, "value", design.value);
    ReadColor(object, "line", design.line);
    ReadColor(object, "badge", design.badge);
    Read(object, "textShadow", design.textShadow);
    ReadColor(object, "iconTint", design.iconTint);
    const json layout = object.value("layout", json::object());
    design.big = ParseLayout(layout.value("big", json::object()));
    design.small = ParseLayout(layout.value("small", json::object()));
    return design;
}

}  // namespace

std::vector<CardDesign> CardDesignCatalog::ParseDesigns(const json& root) {
    std::vector<CardDesign> designs;
    std::set<int64_t> ids;
    for (const json& edition : root.at("editions")) {
        const auto number = edition.at("edition").get<int32_t>();
        const auto version = static_cast<VornVersion>(number);
        if (EnumUtils::GetDescriptionFromEnumValue(version).empty() || number < 22 || number > 24)
            throw std::invalid_argument("unknown edition " + std::to_string(number));
        const json defaults = edition.value("defaults", json::object());
        const json editionLayout = edition.value("layout", json::object());
        for (const json& entry : edition.at("designs")) {
            json merged = defaults;
            merged.merge_patch(entry);
            json layout = editionLayout;
            layout.merge_patch(entry.value("layout", json::object()));
            merged["layout"] = layout;
            CardDesign design = ParseDesign(merged, version);
            if (!ids.insert(design.id).second)
                throw std::invalid_argument("design id " + std::to_string(design.id) +
                                            " is used twice");
            designs.push_back(std::move(design));
        }
    }
    return designs;
}

std::vector<CardDesign> CardDesignCatalog::LoadDesigns(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Card designs could not be read: " + path);
        return {};
    }
    std::stringstream text;
    text << file.rdbuf();
    try {
        return ParseDesigns(json::parse(text.str()));
    } catch (const std::exception& error) {
        Log::Error("Card designs are damaged: " + path + ": " + error.what());
        return {};
    }
}

std::vector<CardDesign> CardDesignCatalog::LoadDesigns() {
    return LoadDesigns(AppPaths::ShippedAssetsPath() + "/" + DESIGNS_FILE);
}

KELCards CardDesignCatalog::ToKELCards(const std::vector<CardDesign>& designs) {
    KELCards cards;
    auto recent = std::make_shared<RecentArt>();
    for (const auto& design : designs) {
        KELCard card;
        card.id = design.id;
        card.cardName = design.name;
        card.vornVersion = design.vornVersion;
        card.cardTemplate = CardTemplateBuilder::MakeTemplate(design, recent);
        cards.kelCards.push_back(std::move(card));
    }
    return cards;
}

KELCards CardDesignCatalog::LoadKELCards() {
    return ToKELCards(LoadDesigns());
}

std::optional<CardDesign> CardDesignCatalog::FindDesign(const std::vector<CardDesign>& designs,
                                                        int64_t id) {
    for (const auto& design : designs)
        if (design.id == id)
            return design;
    return std::nullopt;
}

}  // namespace tollavex
