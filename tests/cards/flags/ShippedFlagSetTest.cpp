// The flag set the set-up fetches against the shipped player tables: every nationality must
// find its flag, and no flag may hide another behind the same country name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cards/flags/CountryUtils.h"
#include "cards/flags/FlagCatalog.h"
#include "platform/render/Sprite.h"

namespace tollavex {
namespace {

const std::string FLAGS_DIR = TOLLAVEX_ASSETS_DIR "/flags";

// The distinct values of `column` in a ";"-separated table with a header row.
std::set<std::string> ColumnValues(const std::string& file, const std::string& column) {
    std::ifstream in(std::string(TOLLAVEX_ASSETS_DIR "/data/") + file);
    EXPECT_TRUE(in) << file;
    std::string line;
    std::getline(in, line);
    std::vector<std::string> header;
    for (std::stringstream cells(line); std::getline(cells, line, ';');)
        header.push_back(line);
    const auto index =
        static_cast<size_t>(std::find(header.begin(), header.end(), column) - header.begin());
    EXPECT_LT(index, header.size()) << file << " has no column " << column;
    std::set<std::string> values;
    while (std::getline(in, line)) {
        std::stringstream cells(line);
        std::string cell;
        for (size_t i = 0; i <= index && std::getline(cells, cell, ';'); ++i) {
            if (i == index)
                values.insert(cell);
        }
    }
    return values;
}

class ShippedFlagSetTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::is_directory(FLAGS_DIR))
            << FLAGS_DIR << " is missing: run tools/flags/fetch_flags.sh (make setup does)";
        for (const std::string& name : catalog.Names()) {
            const std::string country = CountryUtils::GetCountryNameFromFlagFile(name).value_or("");
            countries[country].push_back(name);
        }
    }

    FlagCatalog catalog{FLAGS_DIR};
    std::map<std::string, std::vector<std::string>> countries;  // country name -> flag files
};

TEST_F(ShippedFlagSetTest, EveryCountryNameIsPresentAndUnique) {
    EXPECT_GE(catalog.Count(), 250u);
    for (const auto& [country, files] : countries) {
        EXPECT_FALSE(country.empty())
            << "flags without a country name: " << testing::PrintToString(files);
        EXPECT_EQ(files.size(), 1u) << country << " comes from " << testing::PrintToString(files);
    }
    for (const char* home : {"England", "Scotland", "Wales", "Northern Ireland"}) {
        EXPECT_TRUE(countries.contains(home)) << home;
    }
}

TEST_F(ShippedFlagSetTest, MatchesTheCountryListOfTheTables) {
    std::ifstream in(TOLLAVEX_ASSETS_DIR "/../tools/world/flag_countries.txt");
    ASSERT_TRUE(in);
    std::set<std::string> listed;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty())
            listed.insert(line);
    }
    std::set<std::string> derived;
    for (const auto& entry : countries)
        derived.insert(entry.first);
    EXPECT_EQ(derived, listed);
}

TEST_F(ShippedFlagSetTest, EveryNationalityOfTheTablesFindsItsFlag) {
    const std::pair<const char*, const char*> tables[] = {
        {"male_players.csv", "nationality_name"},
        {"female_players.csv", "nationality_name"},
        {"male_coaches.csv", "nationality"},
        {"female_coaches.csv", "nationality"},
    };
    for (const auto& [file, column] : tables) {
        const std::set<std::string> nationalities = ColumnValues(file, column);
        EXPECT_FALSE(nationalities.empty()) << file;
        for (const std::string& nationality : nationalities) {
            EXPECT_TRUE(catalog.FindNameByNationality(nationality).has_value())
                << file << ": " << nationality << " has no flag";
        }
    }
}

TEST_F(ShippedFlagSetTest, EveryFlagDecodes) {
    const auto sprites = catalog.LoadAll();
    ASSERT_EQ(sprites.size(), catalog.Count());
    for (size_t i = 0; i < sprites.size(); ++i) {
        EXPECT_EQ(sprites[i]->name, catalog.Names()[i]);
        EXPECT_EQ(sprites[i]->GetTexture()->GetWidth(), 250) << sprites[i]->name;
    }
}

}  // namespace
}  // namespace tollavex
