#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"

namespace tollavex::reference_fixtures {

inline const std::string PLAYER_HEADER =
    "id;version;name;position;overall;teamId;leagueId;nationality;nationalTeamId;pace;shooting;"
    "passing;dribbling;defending;physic;gk_diving;gk_handling;gk_kicking;gk_positioning;"
    "gk_reflexes;gk_speed";
inline const std::string TEAM_HEADER = "teamId;name;leagueId";
inline const std::string COACH_HEADER = "coachId;name;teamId";

// The columns of one player row that tests tell apart; the six attributes and the six
// goalkeeper attributes get distinct numbers so that a shifted column shows.
struct PlayerRow {
    std::string id = "204518";
    std::string version = "23.0";
    std::string name = "Mikkel Østergård";
    std::string position = "ST, CF";
    std::string overall = "78";
    std::string teamId = "1207";
    std::string leagueId = "31";
    std::string nationality = "Denmark";
    std::string nationalTeamId = "1330";

    std::string Text() const {
        return id + ";" + version + ";" + name + ";" + position + ";" + overall + ";" + teamId +
               ";" + leagueId + ";" + nationality + ";" + nationalTeamId +
               ";71;72;73;74;75;76;11;12;13;14;15;16";
    }
};

// Header, then the rows, joined by line feeds and without one at the end, as shipped.
inline std::string Table(const std::string& header, const std::vector<std::string>& rows) {
    std::string text = header;
    for (const std::string& row : rows)
        text += "\n" + row;
    return text;
}

inline std::string PlayerTable(const std::vector<PlayerRow>& players) {
    std::vector<std::string> rows;
    for (const PlayerRow& player : players)
        rows.push_back(player.Text());
    return Table(PLAYER_HEADER, rows);
}

// A table of `count` rows that only count.
inline std::string CountedTable(const std::string& header, int count) {
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(std::to_string(100 + i) + ";Row " + std::to_string(i) + ";31");
    return Table(header, rows);
}

inline std::shared_ptr<const std::string> Shared(std::string text) {
    return std::make_shared<const std::string>(std::move(text));
}

// The texts of a small reference world.
struct TableTexts {
    std::string malePlayers = PlayerTable({PlayerRow{}});
    std::string femalePlayers = PlayerTable({PlayerRow{.id = "260011", .name = "Inés Ibáñez"}});
    std::string maleTeams = CountedTable(TEAM_HEADER, 3);
    std::string femaleTeams = CountedTable(TEAM_HEADER, 2);
    std::string maleCoaches = CountedTable(COACH_HEADER, 2);
    std::string femaleCoaches = CountedTable(COACH_HEADER, 1);
    std::string leaguesJson = R"({"efigsLeagueIds": ["13", "16"]})";
};

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// An assets folder with the tables in its data folder, as the app ships them.
inline void WriteAssets(const std::filesystem::path& assets, const TableTexts& texts) {
    WriteText(assets / "data/male_players.csv", texts.malePlayers);
    WriteText(assets / "data/female_players.csv", texts.femalePlayers);
    WriteText(assets / "data/male_teams.csv", texts.maleTeams);
    WriteText(assets / "data/female_teams.csv", texts.femaleTeams);
    WriteText(assets / "data/male_coaches.csv", texts.maleCoaches);
    WriteText(assets / "data/female_coaches.csv", texts.femaleCoaches);
    WriteText(assets / "data/leagues.json", texts.leaguesJson);
}

// Steps frames until `done` holds, pausing a little between them: the table worker is not part
// of the background pool that the engine's own waits know of. False after a generous bound.
inline bool StepUntil(Engine& engine, const std::function<bool()>& done) {
    for (int frame = 0; frame < 20'000; ++frame) {
        if (done())
            return true;
        engine.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return done();
}

}  // namespace tollavex::reference_fixtures
