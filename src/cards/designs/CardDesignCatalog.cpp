#include "cards/designs/CardDesignCatalog.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "cards/designs/CardTemplateBuilder.h"
#include "cards/designs/RecentArt.h"
#include "input/sceneutils/ColorUtils.h"
#include "platform/engine/Log.h"
#include "platform/render/text/TextLayout.h"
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
    Read(style, "uppercase", label.uppercase);
}

// A name the painters know, or a fault that names the list it had to come from.
template <size_t N>
void ReadKind(const json& object, const char* key, const std::array<std::string_view, N>& known,
              std::string& field) {
    Read(object, key, field);
    if (std::find(known.begin(), known.end(), field) != known.end())
        return;
    std::string names;
    for (std::string_view name : known)
        names += (names.empty() ? "" : ", ") + std::string(name);
    throw std::invalid_argument(std::string(key) + " '" + field + "' is none of the known (" +
                                names + ")");
}

CardPanel ParsePanel(const json& object) {
    CardPanel panel;
    ReadBox(object, "box", panel.box);
    ReadKind(object, "shape", CARD_PANEL_SHAPES, panel.shape);
    Read(object, "alpha", panel.alpha);
    return panel;
}

CardRule ParseRule(const json& values) {
    if (!values.is_array() || values.size() != 4)
        throw std::invalid_argument("a rule needs [u0, v0, u1, v1]");
    return {values[0].get<float>(), values[1].get<float>(), values[2].get<float>(),
            values[3].get<float>()};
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
    Read(object, "photoTopFade", layout.photoTopFade);
    Read(object, "photoSideFade", layout.photoSideFade);
    ReadLabel(object, "name", layout.name);
    ReadKind(object, "nameBand", CARD_NAME_BANDS, layout.nameBand);
    Read(object, "nameBandTop", layout.nameBandTop);
    Read(object, "nameBandBottom", layout.nameBandBottom);
    Read(object, "hasAttributes", layout.hasAttributes);
    ReadLabel(object, "attributeValue", layout.attributeValue);
    ReadLabel(object, "attributeName", layout.attributeName);
    Read(object, "attributeColumns", layout.attributeColumns);
    if (!(layout.attributeColumns >= 1 && layout.attributeColumns <= 6))
        throw std::invalid_argument("attributeColumns must be 1 to 6");
    Read(object, "attributeColumnOffset", layout.attributeColumnOffset);
    Read(object, "attributeRowStep", layout.attributeRowStep);
    Read(object, "attributeTiles", layout.attributeTiles);
    if (auto it = object.find("panels"); it != object.end())
        for (const json& panel : *it)
            layout.panels.push_back(ParsePanel(panel));
    if (auto it = object.find("rules"); it != object.end())
        for (const json& rule : *it)
            layout.rules.push_back(ParseRule(rule));
    return layout;
}

CardEffect ParseEffect(const json& object) {
    CardEffect effect;
    ReadKind(object, "kind", CARD_EFFECTS, effect.kind);
    ReadColor(object, "color", effect.color);
    effect.color2 = effect.color;
    ReadColor(object, "color2", effect.color2);
    Read(object, "alpha", effect.alpha);
    Read(object, "count", effect.count);
    Read(object, "size", effect.size);
    Read(object, "angle", effect.angle);
    Read(object, "u", effect.u);
    Read(object, "v", effect.v);
    Read(object, "seed", effect.seed);
    // Bounds that keep a painter's loops short whatever the data says.
    if (effect.count < 0 || effect.count > 4000)
        throw std::invalid_argument("effect " + effect.kind + " count must be 0 to 4000");
    if (!(effect.size >= 1 && effect.size <= 400))
        throw std::invalid_argument("effect " + effect.kind + " size must be 1 to 400 pixels");
    return effect;
}

CardDesign ParseDesign(const json& object, VornVersion edition) {
    CardDesign design;
    design.vornVersion = edition;
    design.id = object.at("id").get<int64_t>();
    design.name = object.at("name").get<std::string>();
    if (design.name.empty())
        throw std::invalid_argument("design " + std::to_string(design.id) + " has no name");
    ReadKind(object, "shape", CARD_SHAPES, design.shape);
    if (auto it = object.find("base"); it != object.end())
        for (const auto& stop : *it)
            design.base.push_back(ParseColor(stop, "base"));
    if (design.base.empty())
        throw std::invalid_argument("design " + std::to_string(design.id) + " has no base");
    Read(object, "baseAngle", design.baseAngle);
    if (auto it = object.find("material"); it != object.end()) {
        ReadKind(*it, "kind", CARD_MATERIALS, design.material.kind);
        Read(*it, "strength", design.material.strength);
    }
    ReadColor(object, "sheen", design.sheen);
    Read(object, "sheenAlpha", design.sheenAlpha);
    if (auto it = object.find("pattern"); it != object.end()) {
        ReadKind(*it, "kind", CARD_PATTERNS, design.pattern.kind);
        ReadColor(*it, "color", design.pattern.color);
        Read(*it, "alpha", design.pattern.alpha);
        Read(*it, "spacing", design.pattern.spacing);
        Read(*it, "lineWidth", design.pattern.lineWidth);
        if (!(design.pattern.spacing >= 4))
            throw std::invalid_argument("pattern spacing below 4 pixels");
    }
    if (auto it = object.find("effects"); it != object.end())
        for (const json& effect : *it)
            design.effects.push_back(ParseEffect(effect));
    ReadColor(object, "rim", design.rim);
    ReadColor(object, "rimLight", design.rimLight);
    Read(object, "rimWidth", design.rimWidth);
    ReadColor(object, "innerBorder", design.innerBorder);
    ReadColor(object, "innerBorder2", design.innerBorder2);
    ReadColor(object, "glow", design.glow);
    ReadColor(object, "band", design.band);
    design.panel = design.band;
    ReadColor(object, "panel", design.panel);
    ReadColor(object, "text", design.text);
    design.nameColor = design.accent = design.value = design.line = design.badge = design.text;
    ReadColor(object, "nameColor", design.nameColor);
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
            CardDesign design;
            try {
                design = ParseDesign(merged, version);
            } catch (const std::exception& error) {
                throw std::invalid_argument("design " + merged.value("id", json()).dump() + ": " +
                                            error.what());
            }
            if (!ids.insert(design.id).second)
                throw std::invalid_argument("design id " + std::to_string(design.id) +
                                            " is used twice");
            designs.push_back(std::move(design));
        }
    }
    return designs;
}

std::vector<std::string> CardDesignCatalog::CheckDesign(const CardDesign& design) {
    std::vector<std::string> problems;
    const std::string who = "design " + std::to_string(design.id) + " " + design.name + ": ";
    if (design.big.photo.h < PHOTO_MIN_HEIGHT)
        problems.push_back(who + "the big photo window is under " +
                           std::to_string(static_cast<int>(PHOTO_MIN_HEIGHT * 100)) +
                           " % of the card's height");
    const std::pair<const char*, const CardLayout*> layouts[] = {{"big", &design.big},
                                                                 {"small", &design.small}};
    for (const auto& [layoutName, layout] : layouts) {
        std::vector<std::pair<std::string, CardBox>> boxes = {{"overall", layout->overall.box},
                                                              {"position", layout->position.box},
                                                              {"flag", layout->flag},
                                                              {"name", layout->name.box},
                                                              {"photo", layout->photo}};
        if (layout->hasChemestryStyle)
            boxes.emplace_back("chemestryStyle", layout->chemestryStyle);
        if (layout->hasAttributes)
            for (int i = 0; i < 6; ++i) {
                boxes.emplace_back("attributeValue" + std::to_string(i),
                                   layout->AttributeBox(layout->attributeValue.box, i));
                boxes.emplace_back("attributeName" + std::to_string(i),
                                   layout->AttributeBox(layout->attributeName.box, i));
            }
        for (const auto& [boxName, box] : boxes) {
            constexpr float slack = 1e-3f;
            if (box.u - box.w / 2 < -slack || box.u + box.w / 2 > 1 + slack ||
                box.v - box.h / 2 < -slack || box.v + box.h / 2 > 1 + slack)
                problems.push_back(who + layoutName + " " + boxName + " leaves the card");
        }
        for (const CardLabelStyle* label : {&layout->overall, &layout->position, &layout->name,
                                            &layout->attributeValue, &layout->attributeName})
            if (!TextLayout::HasFontFamily(label->font))
                problems.push_back(who + "font '" + label->font +
                                   "' is not installed; text would fall back to another face");
    }
    return problems;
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
        CardTemplateBuilder::DesignTemplate made =
            CardTemplateBuilder::MakeDesignTemplate(design, recent);
        card.cardTemplate = std::move(made.cardTemplate);
        card.paintArtAhead = std::move(made.paintArtAhead);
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
