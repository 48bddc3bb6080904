/*
 * Loads six CSV tables and the saved record side by side, and publishes the whole once all seven
 * are in. Init files the catalogues by edition, queues the parses on one worker and starts reading
 * the record. Each source ends in a main-thread handler that stores its part, sets its flag and
 * calls CompleteInitialization; the last to arrive gets past the flag check there and builds the
 * joint lists and draft pools. Background callbacks hold only a weak pointer to the controller and
 * stop if it is gone.
 */
#include "core/data/DataController.h"

#include "core/singleton/Singleton.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "core/data/SavedDataFile.h"
#include "core/records/StoredText.h"
#include "platform/engine/Log.h"
#include "platform/services/AppPaths.h"
#include "storage/JsonSaver.h"

namespace tollavex {

namespace {

constexpr char TABLE_SEPARATOR = ';';
// The lowest overall that enters the top-rated pool: 83 gets in, 82 does not.
constexpr int32_t TOP_RATED_OVERALL = 83;

// Files `item` under its edition, noting the edition when it is new.
template <typename Item>
void AddToEdition(std::map<VornVersion, std::vector<Item>>& byEdition, const Item& item,
                  std::vector<VornVersion>& editions) {
    // The list keeps first-seen order over both catalogues, while the map sorts by key. Cards of
    // editions A, B, A followed by styles of B, C leave the list as A, B, C.
    if (std::find(editions.begin(), editions.end(), item.vornVersion) == editions.end())
        editions.push_back(item.vornVersion);
    byEdition[item.vornVersion].push_back(item);
}

// The name goes into the log lines and also into the table field of SkippedRow and RepairedText.
std::string PlayersTableName(bool isMale) {
    return isMale ? "malePlayers" : "femalePlayers";
}

}  // namespace

DataController* DataController::FindLoaded() {
    auto* controller = Singleton::GetFirst<DataController>();
    return controller && controller->IsInitialized() ? controller : nullptr;
}

// Only the instance that won the registration loads here, so a duplicate does not read everything
// a second time.
void DataController::OnSingletonReady(bool isActiveSingleton) {
    if (isActiveSingleton)
        Init();
}

void DataController::Init() {
    if (initStarted) {
        Log::Warning("DataController: loading already started");
        return;
    }
    // Set before any work, because a second run of AddEditions would file the catalogue entries
    // twice.
    initStarted = true;
    AddEditions();
    SAVED_DATA_PATH = AppPaths::PersistentDataPath() + "/" + SAVED_DATA_FILE_NAME;

    // One worker splits the tables in this order; the handlers come back in the same order.
    QueuePlayersParse(malePlayersCSV, true);
    QueuePlayersParse(femalePlayersCSV, false);
    QueueParse(maleTeamsCSV, "maleTeams", {},
               [](DataController& c, const CSVRows& rows) { c.OnTeamsCSVLoaded(rows, true); });
    QueueParse(femaleTeamsCSV, "femaleTeams", {},
               [](DataController& c, const CSVRows& rows) { c.OnTeamsCSVLoaded(rows, false); });
    QueueParse(maleCoachesCSV, "maleCoaches", {},
               [](DataController& c, const CSVRows& rows) { c.OnCoachesCSVLoaded(rows, true); });
    QueueParse(femaleCoachesCSV, "femaleCoaches", {},
               [](DataController& c, const CSVRows& rows) { c.OnCoachesCSVLoaded(rows, false); });

    // Runs on by itself; its handler may come before, between or after the tables'.
    [[maybe_unused]] auto load = LoadSavedData(weak_from_this(), SAVED_DATA_PATH);
}

void DataController::AddEditions() {
    for (const KELCard& card : kelCards.kelCards)
        AddToEdition(kelCardsByVorn, card, vornVersions);
    for (const KELChemestryStyle& style : kelChemestryStyles.kelChemestryStyles)
        AddToEdition(kelChemestryStylesByVorn, style, vornVersions);
}

void DataController::QueuePlayersParse(const std::shared_ptr<const std::string>& text,
                                       bool isMale) {
    // Making tens of thousands of records would hold the main thread for frames; the worker
    // makes them and the handler only publishes.
    auto mapped = std::make_shared<PlayerTable>();
    // The worker fills the shared table before the main-thread handler moves it out, so the two
    // steps need no lock between them.
    QueueParse(
        text, PlayersTableName(isMale),
        [mapped, isMale](const CSVRows& rows) { *mapped = MapPlayerTable(rows, isMale); },
        [mapped, isMale](DataController& c, const CSVRows&) {
            c.OnPlayersMapped(std::move(*mapped), isMale);
        });
}

void DataController::QueueParse(const std::shared_ptr<const std::string>& text,
                                std::string_view table, CSVReader::OnWorker onWorker,
                                Handler handler) {
    // A broken install should still start: a missing table reads as one without rows.
    if (!text)
        Log::Error("DataController: reference table " + std::string(table) +
                   " is missing; read as empty");
    // A strong pointer would keep the controller alive for as long as its parse is waiting in the
    // queue.
    std::weak_ptr<Component> self = weak_from_this();
    CSVReader::GetCSVData(text, TABLE_SEPARATOR, std::move(onWorker),
                          [self, handler = std::move(handler), name = std::string(table)](
                              const CSVRows& rows, const auto&, char) {
                              auto alive = self.lock();
                              // The object can still be held by someone after its component was
                              // destroyed, so a successful lock alone is not enough.
                              if (!alive || alive->IsDestroyed())
                                  return;
                              auto& controller = static_cast<DataController&>(*alive);
                              // Done before the handler, which may be the one that completes
                              // loading; the repair list is then already full when isInitialized
                              // turns true.
                              controller.NoteRepairs(name, rows);
                              handler(controller, rows);
                          });
}

void DataController::NoteRepairs(std::string_view table, const CSVRows& rows) {
    const std::string name(table);
    size_t noted = 0;
    for (const CSVRepair& repair : rows.Repairs()) {
        std::string what =
            repair.kind == CSVRepair::Kind::NotUtf8
                ? "not UTF-8; the bad bytes read as U+FFFD"
                : "longer than " + std::to_string(MAX_TEXT_CHARACTERS) + " characters; cut";
        // Only the log is capped, the list keeps every repair. 25 repairs give 20 warnings and one
        // closing line for the other 5. A field that was both mended and cut counts as two.
        if (++noted <= MAX_LOGGED_SKIPS_PER_TABLE)
            Log::Warning("DataController: " + name + " row " + std::to_string(repair.row) +
                         " column " + std::to_string(repair.field) + ": " + what);
        repairedTexts.push_back({name, repair.row, repair.field, std::move(what)});
    }
    if (noted > MAX_LOGGED_SKIPS_PER_TABLE)
        Log::Warning("DataController: " + name + ": " +
                     std::to_string(noted - MAX_LOGGED_SKIPS_PER_TABLE) + " more texts mended");
}

// Static, with its arguments taken by value, so the coroutine owns what it needs even if the
// controller goes away during the read.
Task<> DataController::LoadSavedData(std::weak_ptr<Component> self, std::string path) {
    // A damaged file is kept aside and logged by the load; it then reads as no record. A file
    // read with changes is copied aside, and its record is used.
    auto load = SavedDataFile::Load(std::move(path));
    SavedDataReadResult result = co_await load;
    auto alive = self.lock();
    if (!alive || alive->IsDestroyed())
        co_return;
    auto& controller = static_cast<DataController&>(*alive);
    // A missing file counts as read whole, since there was nothing to lose. A loaded record with
    // even one change does not, nor does any other state. This too is set before the handler,
    // which may complete loading.
    controller.savedRecordReadWhole =
        result.state == SavedDataFileState::Missing ||
        (result.state == SavedDataFileState::Loaded && result.changes.empty());
    // Every state other than Loaded passes no record, and OnSavedDataLoaded then starts from a
    // fresh one.
    if (result.state == SavedDataFileState::Loaded)
        controller.OnSavedDataLoaded(std::move(result.data));
    else
        controller.OnSavedDataLoaded(std::nullopt);
}

// Runs on the CSV worker when called through QueuePlayersParse, so it is static and writes only to
// the table it returns.
DataController::PlayerTable DataController::MapPlayerTable(const CSVRows& rows, bool isMale) {
    PlayerTable table;
    const std::string name = PlayersTableName(isMale);
    table.records.reserve(rows.RowCount());
    // Row 0 is the header. An empty text still splits into one empty row, so a missing table gives
    // no players and no skipped rows.
    for (size_t index = 1; index < rows.RowCount(); ++index) {
        const CSVRow row = rows[index];
        if (std::optional<std::string> fault = FindPlayerRowFault(row)) {
            // The index is the row's place in the table and not in records: if row 3 is skipped,
            // row 4 becomes the third record, at position 2.
            table.skipped.push_back({name, index, std::move(*fault)});
            continue;
        }
        table.records.push_back(MapPlayerRow(row, isMale, rows.Text()));
    }
    return table;
}

// Does in one go, on the calling thread, what QueuePlayersParse divides between the worker and the
// main thread.
void DataController::OnPlayersCSVLoaded(const CSVRows& rows, bool isMale) {
    OnPlayersMapped(MapPlayerTable(rows, isMale), isMale);
}

void DataController::OnPlayersMapped(PlayerTable table, bool isMale) {
    bool& loaded = isMale ? malePlayersLoaded : femalePlayersLoaded;
    // Checked before anything is touched: filling the records again would leave the references in
    // the published lists dangling.
    if (loaded)
        return;
    // The same cap as for repairs: the first 20 are logged one by one, and all of them are kept in
    // skippedRows.
    for (size_t i = 0; i < table.skipped.size() && i < MAX_LOGGED_SKIPS_PER_TABLE; ++i) {
        const SkippedRow& skip = table.skipped[i];
        Log::Warning("DataController: " + skip.table + " row " + std::to_string(skip.row) +
                     " skipped: " + skip.reason);
    }
    if (table.skipped.size() > MAX_LOGGED_SKIPS_PER_TABLE)
        Log::Warning("DataController: " + PlayersTableName(isMale) + ": " +
                     std::to_string(table.skipped.size() - MAX_LOGGED_SKIPS_PER_TABLE) +
                     " more rows skipped");
    skippedRows.insert(skippedRows.end(), std::make_move_iterator(table.skipped.begin()),
                       std::make_move_iterator(table.skipped.end()));

    // References are taken once the records are all in, so none can move afterwards.
    std::vector<VornPlayer>& records = isMale ? malePlayerRecords : femalePlayerRecords;
    records = std::move(table.records);
    VornPlayerList& list = isMale ? vornMalePlayers : vornFemalePlayers;
    list.assign(records.begin(), records.end());
    // The flag must be set before the call below, which returns early while any source is still
    // out.
    loaded = true;
    CompleteInitialization();
}

void DataController::OnTeamsCSVLoaded(const CSVRows& rows, bool isMale) {
    bool& loaded = isMale ? maleTeamsLoaded : femaleTeamsLoaded;
    if (loaded)
        return;
    std::vector<VornTeam>& list = isMale ? vornMaleTeams : vornFemaleTeams;
    for (size_t index = 1; index < rows.RowCount(); ++index) {
        list.push_back(MapCSVRowToVornTeam(rows[index], isMale));
        const CSVRow row = rows[index];
        // A club name needs a non-empty id and a second column. emplace keeps the first name seen
        // for an id, and the men's table is queued first, so its name stands when both tables hold
        // the same id.
        if (row.size() >= 2 && !row[0].empty())
            clubNames.emplace(std::string(row[0]), std::string(row[1]));
    }
    loaded = true;
    CompleteInitialization();
}

std::optional<std::string> DataController::GetClubName(std::string_view teamId) const {
    // The map's transparent comparison lets the view be looked up without making a string of it.
    const auto found = clubNames.find(teamId);
    if (found == clubNames.end())
        return std::nullopt;
    return found->second;
}

void DataController::OnCoachesCSVLoaded(const CSVRows& rows, bool isMale) {
    bool& loaded = isMale ? maleCoachesLoaded : femaleCoachesLoaded;
    if (loaded)
        return;
    std::vector<VornCoach>& list = isMale ? vornMaleCoaches : vornFemaleCoaches;
    for (size_t index = 1; index < rows.RowCount(); ++index)
        list.push_back(MapCSVRowToVornCoach(rows[index], isMale));
    loaded = true;
    CompleteInitialization();
}

void DataController::OnSavedDataLoaded(std::optional<tollavex::SavedData> data) {
    if (savedDataLoaded)
        return;
    if (data)
        savedData = std::move(*data);
    else
        ResetSavedData();
    // Set for a fresh record as well: the flag says that reading is over, and from here on
    // SaveAndConfirm writes.
    savedDataLoaded = true;
    CompleteInitialization();
}

bool DataController::AllSourcesIn() const {
    return savedDataLoaded && malePlayersLoaded && femalePlayersLoaded && maleTeamsLoaded &&
           femaleTeamsLoaded && maleCoachesLoaded && femaleCoachesLoaded;
}

void DataController::CompleteInitialization() {
    // Every handler calls this, so the calls before the last source return here. Once loading is
    // complete, isInitialized keeps a further call from appending everything a second time.
    if (isInitialized || !AllSourcesIn())
        return;

    // The joint lists are put together here, so they hold men first in any arrival order.
    vornPlayers.reserve(vornMalePlayers.size() + vornFemalePlayers.size());
    vornPlayers.insert(vornPlayers.end(), vornMalePlayers.begin(), vornMalePlayers.end());
    vornPlayers.insert(vornPlayers.end(), vornFemalePlayers.begin(), vornFemalePlayers.end());
    // Teams and coaches are copied into the joint lists, unlike players, which are references to
    // the records. A later change to a per-table team would not reach its joint copy.
    vornTeams.insert(vornTeams.end(), vornMaleTeams.begin(), vornMaleTeams.end());
    vornTeams.insert(vornTeams.end(), vornFemaleTeams.begin(), vornFemaleTeams.end());
    vornCoaches.insert(vornCoaches.end(), vornMaleCoaches.begin(), vornMaleCoaches.end());
    vornCoaches.insert(vornCoaches.end(), vornFemaleCoaches.begin(), vornFemaleCoaches.end());

    // Only men are looked at here. If vornEFIGSLeagueIds is empty, this pool stays empty.
    for (const VornPlayer& player : vornMalePlayers) {
        const bool inEFIGSLeague = std::find(vornEFIGSLeagueIds.begin(), vornEFIGSLeagueIds.end(),
                                             player.leagueId) != vornEFIGSLeagueIds.end();
        if (inEFIGSLeague)
            vornEFIGSPlayers.push_back(player);
    }
    for (const VornPlayer& player : vornPlayers) {
        // Every kept row's overall was checked to be an integer.
        if (ParseDecimalInteger(player.overall).value_or(0) >= TOP_RATED_OVERALL)
            vornTopRatedPlayers.push_back(player);
    }
    // Set after the lists and pools are filled, because readers take it as the sign that they are
    // complete.
    isInitialized = true;
    Log::Info("DataController: reference data ready: " + std::to_string(vornPlayers.size()) +
              " players, " + std::to_string(vornTeams.size()) + " teams, " +
              std::to_string(vornCoaches.size()) + " coaches");
}

void DataController::ResetSavedData() {
    savedData = tollavex::SavedData::CreateReset();
}

VornPlayer DataController::MapCSVRowToVornPlayer(CSVRow row, bool isMale) {
    if (std::optional<std::string> fault = FindPlayerRowFault(row))
        throw std::invalid_argument("player row: " + *fault);
    // No owner of the text is passed along, unlike in MapPlayerTable, which hands over
    // rows.Text(). The caller has to keep the text for as long as it uses the record.
    return MapPlayerRow(row, isMale, nullptr);
}

VornTeam DataController::MapCSVRowToVornTeam(CSVRow /*row*/, bool isMale) {
    VornTeam team;
    team.isMale = isMale;
    return team;
}

VornCoach DataController::MapCSVRowToVornCoach(CSVRow row, bool isMale) {
    // Every row is a coach, whatever it holds: a short row just leaves the name or nation empty.
    constexpr size_t NAME_COLUMN = 1;
    // Columns count from 0: a row "a;b;c;d" gives the name b and the nation d, while "a;b" gives
    // the name b and no nation. The size checks are needed because reading a span past its end is
    // undefined.
    constexpr size_t NATIONALITY_COLUMN = 3;
    VornCoach coach;
    if (row.size() > NAME_COLUMN)
        coach.name = std::string(row[NAME_COLUMN]);
    if (row.size() > NATIONALITY_COLUMN)
        coach.nationality = std::string(row[NATIONALITY_COLUMN]);
    coach.isMale = isMale;
    return coach;
}

std::optional<VornTeam> DataController::GetVornTeam(std::string_view id) const {
    for (const VornTeam& team : vornTeams)
        if (team.id && *team.id == id)
            return team;
    return std::nullopt;
}

void DataController::Save() {
    // The outcome can be dropped here because ReportSave logs a failed write itself.
    [[maybe_unused]] auto saving = SaveAndConfirm();
}

Task<bool> DataController::SaveAndConfirm() {
    // Until the read is over, savedData holds only a default record and not the one on disk.
    if (!savedDataLoaded) {
        Log::Warning("DataController: save refused before the saved record was read");
        return FromResult(false);
    }
    return ReportSave(JsonSaver::Save(savedData, SAVED_DATA_PATH), SAVED_DATA_PATH);
}

Task<bool> DataController::ReportSave(Task<> save, std::string path) {
    // The await sits inside the try so that a failed write comes back as false instead of an
    // exception. Only types derived from std::exception are turned this way; others pass on to
    // whoever awaits the result.
    try {
        co_await save;
    } catch (const std::exception& error) {
        Log::Error("DataController: saved data could not be written to " + path + ": " +
                   error.what());
        co_return false;
    }
    co_return true;
}

const FoldedTextIndex& DataController::VornPlayerNames() const {
    // The size tells whether the index is out of date. One built before loading completes holds 0
    // names, and the next call after the joint list is filled rebuilds it. A rebuild replaces the
    // object, so a reference taken before it must not be used afterwards.
    if (!vornPlayerNames || vornPlayerNames->Size() != vornPlayers.size()) {
        std::vector<std::string> names;
        names.reserve(vornPlayers.size());
        // Names go in by the order of vornPlayers, so a position in names is also the player's
        // position in that list.
        for (const VornPlayer& player : vornPlayers)
            names.emplace_back(player.name);
        vornPlayerNames.emplace().Build(names);
    }
    return *vornPlayerNames;
}

}  // namespace tollavex
