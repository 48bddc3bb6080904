#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/CSVReader.h"
#include "core/data/VornPlayerRow.h"
#include "core/records/KELCard.h"
#include "core/records/KELChemestryStyle.h"
#include "core/records/SavedData.h"
#include "core/records/VornCoach.h"
#include "core/records/VornPlayer.h"
#include "core/records/VornTeam.h"
#include "core/records/VornVersion.h"
#include "core/singleton/SingletonEntry.h"
#include "core/utils/FoldedTextIndex.h"
#include "platform/engine/Component.h"
#include "platform/engine/Task.h"

namespace tollavex {

// Players of the reference tables, which the data controller owns for the life of the process.
using VornPlayerList = std::vector<std::reference_wrapper<const VornPlayer>>;

// A player row left out because it could not be read.
struct SkippedRow {
    std::string table;  // "malePlayers" or "femalePlayers"
    size_t row = 0;     // index in the table; the header is row 0
    std::string reason;

    bool operator==(const SkippedRow&) const = default;
};

// A table text mended on its way in (see CSVReader).
struct RepairedText {
    std::string table;  // "malePlayers", "maleTeams", …
    size_t row = 0;     // index in the table; the header is row 0
    size_t column = 0;
    std::string what;

    bool operator==(const RepairedText&) const = default;
};

// Owns what the app reads at start-up: the shipped player, team and coach tables, the card
// design and chemistry style catalogues by edition, the draft game's player pools and the
// fan's saved record. Loads once it is told it won its registration; everything else waits,
// once per frame, for IsInitialized before reading it.
class DataController : public Component, public SingletonEntry::Listener {
  public:
    // Settings, set on the scene object before loading starts (see ReferenceTables).
    std::shared_ptr<const std::string> malePlayersCSV;
    std::shared_ptr<const std::string> maleTeamsCSV;
    std::shared_ptr<const std::string> maleCoachesCSV;
    std::shared_ptr<const std::string> femalePlayersCSV;
    std::shared_ptr<const std::string> femaleTeamsCSV;
    std::shared_ptr<const std::string> femaleCoachesCSV;
    KELCards kelCards;
    KELChemestryStyles kelChemestryStyles;
    // The leagues of the draft game's EFIGS pool: men's players whose leagueId is listed.
    std::vector<std::string> vornEFIGSLeagueIds;

    void OnSingletonReady(bool isActiveSingleton) override;

    // Starts loading and returns at once; a second call does nothing.
    void Init();
    // A fresh record with its four lists empty; the file is written at the next Save.
    void ResetSavedData();
    // Throws std::invalid_argument, naming the fault, for a row that is no player. The texts
    // point into the row's text, which the caller keeps.
    static VornPlayer MapCSVRowToVornPlayer(CSVRow row, bool isMale);
    static VornTeam MapCSVRowToVornTeam(CSVRow row, bool isMale);
    static VornCoach MapCSVRowToVornCoach(CSVRow row, bool isMale);
    // Builds the derived lists once every source is in; before that it does nothing.
    void CompleteInitialization();
    // The first team whose id is `id`, compared exactly.
    std::optional<VornTeam> GetVornTeam(std::string_view id) const;
    // The club name of the team table's row with this id ("Caelthorpe Borough"); none for an
    // unknown id. The pickers show it beside a real player's name.
    std::optional<std::string> GetClubName(std::string_view teamId) const;
    // Writes the saved record in the background; a failed write is logged. Refused until the
    // record on disk has been read, so a save during loading cannot overwrite it.
    void Save();
    // The same save, for a caller that must know how it went (the card editor keeps a card on
    // screen until its record is on disk): true once the record is on disk (or a later save's
    // record is), false when it was refused or could not be written.
    Task<bool> SaveAndConfirm();

    bool IsInitialized() const { return isInitialized; }
    // The app's data controller once its saved record and tables are in; none before.
    static DataController* FindLoaded();
    tollavex::SavedData& SavedData() { return savedData; }
    const tollavex::SavedData& SavedData() const { return savedData; }
    const tollavex::KELCards& KelCards() const { return kelCards; }
    const tollavex::KELChemestryStyles& KelChemestryStyles() const { return kelChemestryStyles; }

    // The per-table lists fill as each table arrives; the joint ones (men, then women) and the
    // draft pools when loading completes.
    const VornPlayerList& VornPlayers() const { return vornPlayers; }
    // VornPlayers' names folded for the real-player filter, made on first use once loading is
    // complete and kept: the names never change while the app runs.
    const FoldedTextIndex& VornPlayerNames() const;
    const VornPlayerList& VornMalePlayers() const { return vornMalePlayers; }
    const VornPlayerList& VornFemalePlayers() const { return vornFemalePlayers; }
    const VornPlayerList& VornEFIGSPlayers() const { return vornEFIGSPlayers; }
    const VornPlayerList& VornTopRatedPlayers() const { return vornTopRatedPlayers; }
    const std::vector<VornTeam>& VornTeams() const { return vornTeams; }
    const std::vector<VornTeam>& VornMaleTeams() const { return vornMaleTeams; }
    const std::vector<VornTeam>& VornFemaleTeams() const { return vornFemaleTeams; }
    const std::vector<VornCoach>& VornCoaches() const { return vornCoaches; }
    const std::vector<VornCoach>& VornMaleCoaches() const { return vornMaleCoaches; }
    const std::vector<VornCoach>& VornFemaleCoaches() const { return vornFemaleCoaches; }
    const std::vector<VornVersion>& VornVersions() const { return vornVersions; }
    const std::map<VornVersion, std::vector<KELCard>>& KelCardsByVorn() const {
        return kelCardsByVorn;
    }
    const std::map<VornVersion, std::vector<KELChemestryStyle>>& KelChemestryStylesByVorn() const {
        return kelChemestryStylesByVorn;
    }

    // Player rows left out while loading, in table order.
    const std::vector<SkippedRow>& SkippedRows() const { return skippedRows; }
    // Texts of the tables that were mended while loading, in table order.
    const std::vector<RepairedText>& RepairedTexts() const { return repairedTexts; }
    // Where the saved record lives; empty until Init.
    const std::string& GetSavedDataPath() const { return SAVED_DATA_PATH; }
    // True once the saved record was read exactly as its file held it, or there was no file:
    // nothing of it had to be kept aside in this run.
    bool SavedRecordReadWhole() const { return savedRecordReadWhole; }

    // The saved record's file in the data folder.
    static constexpr const char* SAVED_DATA_FILE_NAME = "savedData";
    // Skipped rows (and mended texts) beyond this many per table get one summary line in the
    // log instead of one each.
    static constexpr size_t MAX_LOGGED_SKIPS_PER_TABLE = 20;

    // A player table made into records, on the CSV worker: the players in file order and the
    // rows left out.
    struct PlayerTable {
        std::vector<VornPlayer> records;
        std::vector<SkippedRow> skipped;
    };
    static PlayerTable MapPlayerTable(const CSVRows& rows, bool isMale);

  protected:
    // The completion handlers, on the main thread. Each source is taken once.
    void OnPlayersCSVLoaded(const CSVRows& rows, bool isMale);
    // Takes a table the worker has mapped; only publishes it.
    void OnPlayersMapped(PlayerTable table, bool isMale);
    void OnTeamsCSVLoaded(const CSVRows& rows, bool isMale);
    void OnCoachesCSVLoaded(const CSVRows& rows, bool isMale);
    // None when there is no usable record on disk.
    void OnSavedDataLoaded(std::optional<tollavex::SavedData> data);

  private:
    using Handler = std::function<void(DataController&, const CSVRows&)>;

    void AddEditions();
    void QueueParse(const std::shared_ptr<const std::string>& text, std::string_view table,
                    CSVReader::OnWorker onWorker, Handler handler);
    void QueuePlayersParse(const std::shared_ptr<const std::string>& text, bool isMale);
    void NoteRepairs(std::string_view table, const CSVRows& rows);
    static Task<> LoadSavedData(std::weak_ptr<Component> self, std::string path);
    static Task<bool> ReportSave(Task<> save, std::string path);
    bool AllSourcesIn() const;
    // Team id → name, from both team tables.
    std::map<std::string, std::string, std::less<>> clubNames;

    bool initStarted = false;
    bool isInitialized = false;
    std::string SAVED_DATA_PATH;
    tollavex::SavedData savedData;

    // The player records themselves; each filled once, so the lists' references stay valid.
    std::vector<VornPlayer> malePlayerRecords;
    std::vector<VornPlayer> femalePlayerRecords;

    VornPlayerList vornPlayers;
    mutable std::optional<FoldedTextIndex> vornPlayerNames;
    VornPlayerList vornMalePlayers;
    VornPlayerList vornFemalePlayers;
    VornPlayerList vornEFIGSPlayers;
    VornPlayerList vornTopRatedPlayers;
    std::vector<VornTeam> vornTeams;
    std::vector<VornTeam> vornMaleTeams;
    std::vector<VornTeam> vornFemaleTeams;
    std::vector<VornCoach> vornCoaches;
    std::vector<VornCoach> vornMaleCoaches;
    std::vector<VornCoach> vornFemaleCoaches;
    std::vector<VornVersion> vornVersions;
    std::map<VornVersion, std::vector<KELCard>> kelCardsByVorn;
    std::map<VornVersion, std::vector<KELChemestryStyle>> kelChemestryStylesByVorn;
    std::vector<SkippedRow> skippedRows;
    std::vector<RepairedText> repairedTexts;

    bool savedDataLoaded = false;
    bool savedRecordReadWhole = false;
    bool malePlayersLoaded = false;
    bool femalePlayersLoaded = false;
    bool maleTeamsLoaded = false;
    bool femaleTeamsLoaded = false;
    bool maleCoachesLoaded = false;
    bool femaleCoachesLoaded = false;
};

}  // namespace tollavex
