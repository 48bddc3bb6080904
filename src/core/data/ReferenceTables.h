#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tollavex {

class DataController;

// The data controller's settings that ship as files: the six reference tables and the EFIGS
// league ids, read from the data folder of the assets.
struct ReferenceTables {
    static constexpr const char* MALE_PLAYERS_FILE = "data/male_players.csv";
    static constexpr const char* FEMALE_PLAYERS_FILE = "data/female_players.csv";
    static constexpr const char* MALE_TEAMS_FILE = "data/male_teams.csv";
    static constexpr const char* FEMALE_TEAMS_FILE = "data/female_teams.csv";
    static constexpr const char* MALE_COACHES_FILE = "data/male_coaches.csv";
    static constexpr const char* FEMALE_COACHES_FILE = "data/female_coaches.csv";
    // A JSON object whose "efigsLeagueIds" is an array of league ids as text.
    static constexpr const char* LEAGUES_FILE = "data/leagues.json";

    std::shared_ptr<const std::string> malePlayersCSV;
    std::shared_ptr<const std::string> femalePlayersCSV;
    std::shared_ptr<const std::string> maleTeamsCSV;
    std::shared_ptr<const std::string> femaleTeamsCSV;
    std::shared_ptr<const std::string> maleCoachesCSV;
    std::shared_ptr<const std::string> femaleCoachesCSV;
    std::vector<std::string> vornEFIGSLeagueIds;
    // One line per file that could not be read, naming it and why; its setting stays none.
    std::vector<std::string> errors;

    // Reads the files below `assetsFolder`; errors are logged and listed, never thrown.
    static ReferenceTables Load(const std::string& assetsFolder);
    // From AppPaths::ShippedAssetsPath().
    static ReferenceTables LoadShipped();

    // Shares the texts with the controller, without copying them.
    void SetOn(DataController& controller) const;
};

}  // namespace tollavex
