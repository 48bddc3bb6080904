#include "AssetsCommand.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "AdminCommand.h"
#include "AssetsOptions.h"
#include "ThemeAssets.h"
#include "cards/catalog/ChemistryStyleCatalog.h"
#include "cards/designs/CardDesignCatalog.h"
#include "cards/flags/CountryUtils.h"
#include "cards/flags/FlagCatalog.h"
#include "core/records/VornVersion.h"
#include "core/utils/EnumUtils.h"
#include "platform/engine/Log.h"
#include "platform/services/AppPaths.h"
#include "settings/audio/SoundAssets.h"
#include "teams/formations/FormationCatalog.h"
#include "teams/pitch/PitchStyles.h"

namespace tollavex {

namespace {

constexpr const char* DESIGNS_FILE = "cards/designs.json";
constexpr size_t SLOTS_PER_FORMATION = 11;

struct NamedId {
    int64_t id = 0;
    std::string name;
};

struct EditionReport {
    int number = 0;
    std::string name;
    std::vector<NamedId> designs;
    std::vector<NamedId> styles;
    std::optional<int64_t> defaultStyleId;  // none when the style file has no entry for it
};

struct FlagReport {
    std::string file;
    std::string country;
};

struct FormationReport {
    int64_t id = 0;
    std::string label;
    size_t slots = 0;
};

// Everything the command prints, in the order it is printed.
struct Report {
    std::vector<EditionReport> editions;
    std::vector<FlagReport> flags;
    std::vector<FormationReport> formations;
    int64_t defaultTacticId = 0;
    std::vector<PitchStyle> pitches;
    std::vector<std::string> sounds;
    ThemeAssets themes;
    // Faults that fail the command, and oddities that only deserve a look.
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
};

EditionReport& EditionOf(Report& report, int number) {
    for (EditionReport& edition : report.editions)
        if (edition.number == number)
            return edition;
    EditionReport& added = report.editions.emplace_back();
    added.number = number;
    return added;
}

bool IsKnownEdition(int64_t number) {
    for (const auto& entry : EnumInfo<VornVersion>::entries)
        if (static_cast<int64_t>(entry.value) == number)
            return true;
    return false;
}

// The card art of every design, parsed as the app parses it, and what a fan would see amiss.
void CheckDesignArt(const nlohmann::json& json, const std::string& path, Report& report) {
    try {
        for (const CardDesign& design : CardDesignCatalog::ParseDesigns(json))
            for (std::string& problem : CardDesignCatalog::CheckDesign(design))
                report.problems.push_back(path + ": " + std::move(problem));
    } catch (const std::exception& error) {
        report.problems.push_back(path + " cannot be loaded: " + error.what());
    }
}

// The design file belongs to the card renderer: its editions and each design's id and name are
// listed here, and its art is checked by the renderer's own reader.
void ReadDesigns(const std::string& assetsDir, Report& report) {
    const std::string path = assetsDir + "/" + DESIGNS_FILE;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        report.problems.push_back(path + " cannot be read");
        return;
    }
    std::ostringstream text;
    text << file.rdbuf();
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& error) {
        report.problems.push_back(path + " is no valid JSON: " + error.what());
        return;
    }
    if (!json.is_object() || !json.contains("editions") || !json["editions"].is_array()) {
        report.problems.push_back(path + " has no \"editions\" array");
        return;
    }
    for (const auto& entry : json["editions"]) {
        if (!entry.is_object() || !entry.contains("edition") ||
            !entry["edition"].is_number_integer()) {
            report.problems.push_back(path + " has an edition without an edition number");
            continue;
        }
        const int64_t number = entry["edition"].get<int64_t>();
        if (!IsKnownEdition(number)) {
            report.problems.push_back(path + " names unknown edition " + std::to_string(number));
            continue;
        }
        EditionReport& edition = EditionOf(report, static_cast<int>(number));
        if (entry.contains("name") && entry["name"].is_string())
            edition.name = entry["name"].get<std::string>();
        if (!entry.contains("designs") || !entry["designs"].is_array())
            continue;
        for (const auto& design : entry["designs"]) {
            if (!design.is_object() || !design.contains("id") ||
                !design["id"].is_number_integer() || design["id"].get<int64_t>() <= 0) {
                report.problems.push_back(path + ": a design of edition " + std::to_string(number) +
                                          " has no positive id");
                continue;
            }
            const std::string name = design.contains("name") && design["name"].is_string()
                                         ? design["name"].get<std::string>()
                                         : std::string();
            edition.designs.push_back({design["id"].get<int64_t>(), name});
        }
    }
    CheckDesignArt(json, path, report);
}

void ReadStyles(const std::string& assetsDir, Report& report) {
    const ChemistryStyleCatalog catalog = ChemistryStyleCatalog::Load(assetsDir);
    report.problems.insert(report.problems.end(), catalog.errors.begin(), catalog.errors.end());
    for (const ChemistryStyleEdition& entry : catalog.editions)
        EditionOf(report, static_cast<int>(entry.vornVersion)).defaultStyleId =
            entry.defaultChemestryStyleId;
    for (const KELChemestryStyle& style : catalog.kelChemestryStyles.kelChemestryStyles)
        EditionOf(report, static_cast<int>(style.vornVersion))
            .styles.push_back({style.id, style.chemestryStyleName});
}

void ReadFlags(const std::string& assetsDir, Report& report) {
    const FlagCatalog flags(assetsDir + "/" + FlagCatalog::FLAGS_FOLDER);
    std::map<std::string, std::string> fileByCountry;
    for (const std::string& name : flags.Names()) {
        const std::string file = name + FlagCatalog::FLAG_EXTENSION;
        const std::string country = CountryUtils::GetCountryNameFromFlagFile(name).value_or("");
        report.flags.push_back({file, country});
        if (country.empty()) {
            report.warnings.push_back("flag " + file + " gives no country name");
            continue;
        }
        const auto [earlier, isNew] = fileByCountry.emplace(country, file);
        if (!isNew)
            report.warnings.push_back("flags " + earlier->second + " and " + file +
                                      " both give the country '" + country + "'");
    }
}

void ReadFormations(const std::string& assetsDir, Report& report) {
    const FormationCatalog catalog = FormationCatalog::Load(assetsDir);
    report.problems.insert(report.problems.end(), catalog.errors.begin(), catalog.errors.end());
    report.defaultTacticId = catalog.defaultTacticId;
    std::map<int64_t, size_t> slotIdCounts;
    for (const FormationData& formation : catalog.formations) {
        report.formations.push_back({formation.id, formation.label, formation.slots.size()});
        if (formation.slots.size() != SLOTS_PER_FORMATION)
            report.problems.push_back("formation " + formation.label + " (id " +
                                      std::to_string(formation.id) + ") has " +
                                      std::to_string(formation.slots.size()) + " slots, not 11");
        for (const FormationSlotData& slot : formation.slots)
            ++slotIdCounts[slot.id];
    }
    for (const auto& [id, count] : slotIdCounts)
        if (count > 1)
            report.problems.push_back("slot id " + std::to_string(id) + " repeats (" +
                                      std::to_string(count) + " slots)");
    if (catalog.defaultTacticId != 0 && !catalog.Find(catalog.defaultTacticId))
        report.problems.push_back("default formation " + std::to_string(catalog.defaultTacticId) +
                                  " is none of the formations");
}

void ReadSounds(const std::string& assetsDir, Report& report) {
    const std::filesystem::path folder =
        std::filesystem::path(assetsDir) / std::string(SoundAssets::SOUNDS_FOLDER);
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file(error))
            report.sounds.push_back(it->path().filename().string());
    std::sort(report.sounds.begin(), report.sounds.end());
}

template <typename Item, typename Id>
void CheckUniqueIds(const std::vector<Item>& items, Id idOf, const std::string& kind,
                    std::vector<std::string>& problems) {
    std::map<int64_t, size_t> counts;
    for (const Item& item : items)
        ++counts[idOf(item)];
    for (const auto& [id, count] : counts)
        if (count > 1)
            problems.push_back(kind + " id " + std::to_string(id) + " repeats (" +
                               std::to_string(count) + " times)");
}

void CheckEditions(Report& report) {
    std::vector<NamedId> designs, styles;
    for (EditionReport& edition : report.editions) {
        if (edition.name.empty())
            edition.name =
                EnumUtils::GetDescriptionFromEnumValue(static_cast<VornVersion>(edition.number));
        designs.insert(designs.end(), edition.designs.begin(), edition.designs.end());
        styles.insert(styles.end(), edition.styles.begin(), edition.styles.end());
        if (edition.designs.empty())
            report.problems.push_back("edition " + edition.name + " has no card design");
        if (edition.styles.empty())
            report.problems.push_back("edition " + edition.name + " has no chemistry style");
        else if (!edition.defaultStyleId || *edition.defaultStyleId == 0)
            report.problems.push_back("edition " + edition.name +
                                      " has no default chemistry style");
        else if (std::none_of(
                     edition.styles.begin(), edition.styles.end(),
                     [&](const NamedId& style) { return style.id == *edition.defaultStyleId; }))
            report.problems.push_back("edition " + edition.name + ": default chemistry style " +
                                      std::to_string(*edition.defaultStyleId) +
                                      " is none of its styles");
    }
    const auto id = [](const auto& item) { return item.id; };
    CheckUniqueIds(designs, id, "card design", report.problems);
    CheckUniqueIds(styles, id, "chemistry style", report.problems);
    CheckUniqueIds(report.formations, id, "formation", report.problems);
}

Report Describe(const std::string& assetsDir) {
    Report report;
    ReadDesigns(assetsDir, report);
    ReadStyles(assetsDir, report);
    ReadFlags(assetsDir, report);
    ReadFormations(assetsDir, report);
    report.pitches = PitchStyles();
    ReadSounds(assetsDir, report);
    report.themes = ThemeAssets::Check(assetsDir);
    report.problems.insert(report.problems.end(), report.themes.problems.begin(),
                           report.themes.problems.end());
    CheckEditions(report);
    return report;
}

void PrintText(const Report& report, std::ostream& out) {
    for (const EditionReport& edition : report.editions) {
        out << "edition " << edition.number << " " << edition.name << ": " << edition.designs.size()
            << " designs, " << edition.styles.size() << " styles";
        if (edition.defaultStyleId)
            out << " (default style " << *edition.defaultStyleId << ")";
        out << "\n";
        for (const NamedId& design : edition.designs)
            out << "  design " << design.id << " " << design.name << "\n";
        for (const NamedId& style : edition.styles)
            out << "  style " << style.id << " " << style.name << "\n";
    }
    out << "flags: " << report.flags.size() << "\n";
    out << "formations: " << report.formations.size() << " (default " << report.defaultTacticId
        << ")\n";
    for (const FormationReport& formation : report.formations)
        out << "  formation " << formation.id << " " << formation.label << ": " << formation.slots
            << " slots\n";
    out << "pitches: " << report.pitches.size() << "\n";
    for (const PitchStyle& pitch : report.pitches)
        out << "  pitch " << pitch.id << " " << pitch.name << "\n";
    out << "sounds: " << report.sounds.size() << "\n";
    for (const std::string& sound : report.sounds)
        out << "  sound " << sound << "\n";
    out << "themes: " << report.themes.themes.size() << " (" << report.themes.slotCount
        << " colour slots)\n";
    for (const ThemeAssets::Line& theme : report.themes.themes) {
        out << "  theme " << theme.name << (theme.defaultTheme ? " (default)" : "")
            << ": lowest text contrast " << ThemeAssets::FormatRatio(theme.lowestContrast) << " ("
            << theme.lowestPair << ")\n";
    }
    for (const std::string& warning : report.warnings)
        out << "warning: " << warning << "\n";
    for (const std::string& problem : report.problems)
        out << "problem: " << problem << "\n";
    out << "problems: " << report.problems.size() << "\n";
}

void PrintJson(const Report& report, std::ostream& out) {
    using Json = nlohmann::ordered_json;
    Json json;
    json["editions"] = Json::array();
    for (const EditionReport& edition : report.editions) {
        Json entry{{"edition", edition.number}, {"name", edition.name}};
        entry["designs"] = Json::array();
        for (const NamedId& design : edition.designs)
            entry["designs"].push_back({{"id", design.id}, {"name", design.name}});
        entry["styles"] = Json::array();
        for (const NamedId& style : edition.styles)
            entry["styles"].push_back({{"id", style.id}, {"name", style.name}});
        json["editions"].push_back(std::move(entry));
    }
    json["flags"] = Json::array();
    for (const FlagReport& flag : report.flags)
        json["flags"].push_back({{"file", flag.file}, {"country", flag.country}});
    json["formations"] = Json::array();
    for (const FormationReport& formation : report.formations)
        json["formations"].push_back(
            {{"id", formation.id}, {"label", formation.label}, {"slots", formation.slots}});
    json["pitches"] = report.pitches.size();
    json["sounds"] = report.sounds;
    json["themes"] = Json::array();
    for (const ThemeAssets::Line& theme : report.themes.themes)
        json["themes"].push_back({{"name", theme.name},
                                  {"default", theme.defaultTheme},
                                  {"lowestContrast", theme.lowestContrast},
                                  {"lowestPair", theme.lowestPair}});
    json["problems"] = report.problems;
    json["warnings"] = report.warnings;
    // Names come from files; a broken byte must not stop the listing.
    out << json.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
}

}  // namespace

int RunAssetsCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    const std::optional<AssetsOptions> options = ParseAssetsOptions(args, err, assetsUsage);
    if (!options)
        return adminExitUsage;

    // The report names every fault itself; the log adds only its errors.
    Log::SetPrintLevel(LogLevel::Error);
    const Report report = Describe(options->assetsDir);
    if (options->json)
        PrintJson(report, out);
    else
        PrintText(report, out);
    if (!report.problems.empty()) {
        err << "tollavex-admin: " << report.problems.size() << " problem"
            << (report.problems.size() == 1 ? "" : "s") << " in " << options->assetsDir << "\n";
        return adminExitFailure;
    }
    return adminExitOk;
}

}  // namespace tollavex
