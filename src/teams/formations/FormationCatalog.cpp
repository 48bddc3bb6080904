#include "teams/formations/FormationCatalog.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/services/AppPaths.h"

namespace tollavex {

namespace {

using Json = nlohmann::json;

std::optional<int64_t> PositiveId(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer())
        return std::nullopt;
    const int64_t id = found->get<int64_t>();
    return id > 0 ? std::optional(id) : std::nullopt;
}

std::optional<float> Number(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number())
        return std::nullopt;
    return found->get<float>();
}

std::string Text(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

class Parser {
  public:
    explicit Parser(const std::string& source) : source(source) {}

    FormationCatalog Run(std::string_view text) {
        try {
            const Json json = Json::parse(text);
            if (!json.is_object()) {
                Fail("is no JSON object");
                return std::move(catalog);
            }
            ReadPitch(json);
            if (json.contains("defaultTacticId")) {
                if (auto id = PositiveId(json, "defaultTacticId"))
                    catalog.defaultTacticId = *id;
                else
                    Fail("has a bad defaultTacticId");
            } else {
                Fail("has no defaultTacticId");
            }
            const auto formations = json.find("formations");
            if (formations == json.end() || !formations->is_array()) {
                Fail("has no \"formations\" array");
                return std::move(catalog);
            }
            for (size_t i = 0; i < formations->size(); ++i)
                ReadFormation((*formations)[i], "formation " + std::to_string(i));
        } catch (const Json::exception& error) {
            Fail(std::string("is no valid JSON: ") + error.what());
        }
        return std::move(catalog);
    }

  private:
    void Fail(const std::string& why) {
        catalog.errors.push_back(source + " " + why);
        Log::Error("Formations: " + catalog.errors.back());
    }

    void ReadPitch(const Json& json) {
        const auto pitch = json.find("pitch");
        const std::optional<float> width =
            pitch != json.end() && pitch->is_object() ? Number(*pitch, "width") : std::nullopt;
        const std::optional<float> height =
            pitch != json.end() && pitch->is_object() ? Number(*pitch, "height") : std::nullopt;
        if (!width || !height || *width <= 0 || *height <= 0) {
            Fail("has no pitch width and height");
            return;
        }
        catalog.pitchWidth = *width;
        catalog.pitchHeight = *height;
    }

    void ReadFormation(const Json& entry, const std::string& where) {
        const std::optional<int64_t> id =
            entry.is_object() ? PositiveId(entry, "id") : std::nullopt;
        const std::string label = entry.is_object() ? Text(entry, "label") : std::string();
        // Without its id a formation would get a new one at every start, and saved teams
        // would lose it; without a label nobody could pick it.
        if (!id || label.empty()) {
            Fail(where + " has no positive integer id or no label");
            return;
        }
        FormationData formation{*id, label, {}};
        const auto slots = entry.find("slots");
        if (slots == entry.end() || !slots->is_array()) {
            Fail(where + " (" + label + ") has no \"slots\" array");
        } else {
            for (size_t i = 0; i < slots->size(); ++i)
                ReadSlot((*slots)[i], formation,
                         where + " (" + label + ") slot " + std::to_string(i));
        }
        catalog.formations.push_back(std::move(formation));
    }

    void ReadSlot(const Json& entry, FormationData& formation, const std::string& where) {
        const std::optional<int64_t> id =
            entry.is_object() ? PositiveId(entry, "id") : std::nullopt;
        const std::optional<float> x = entry.is_object() ? Number(entry, "x") : std::nullopt;
        const std::optional<float> y = entry.is_object() ? Number(entry, "y") : std::nullopt;
        if (!id || !x || !y) {
            Fail(where + " has no positive integer id or no x and y");
            return;
        }
        std::string role = Text(entry, "role");
        if (role.empty())
            role = "Slot" + std::to_string(formation.slots.size());
        formation.slots.push_back({*id, std::move(role), *x, *y});
    }

    const std::string& source;
    FormationCatalog catalog;
};

}  // namespace

const FormationData* FormationCatalog::Find(int64_t id) const {
    for (const FormationData& formation : formations)
        if (formation.id == id)
            return &formation;
    return nullptr;
}

FormationCatalog FormationCatalog::Load(const std::string& assetsFolder) {
    const std::string path = assetsFolder + "/" + FORMATIONS_FILE;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (file)
        text << file.rdbuf();
    if (!file || file.bad()) {
        FormationCatalog catalog;
        catalog.errors.push_back(path + " cannot be read");
        Log::Error("Formations: " + catalog.errors.back());
        return catalog;
    }
    return Parse(text.str(), path);
}

FormationCatalog FormationCatalog::LoadShipped() {
    return Load(AppPaths::ShippedAssetsPath());
}

FormationCatalog FormationCatalog::Parse(std::string_view text, const std::string& source) {
    return Parser(source).Run(text);
}

}  // namespace tollavex
