/*
 * Checks how the data controller builds its reference lists from six tables and reads, resets and
 * writes the saved record. Init starts the reading; the record and the tables arrive in no fixed
 * order, and the last of these seven arrivals builds the combined lists and marks the controller
 * initialized. Tests that need a loaded controller use Load, while those that change catalogues,
 * settings or timing create one and start it themselves. Damaged rows, texts and files are
 * recorded and do not stop the loading.
 */
#include "core/data/DataController.h"
#include "core/data/SavedDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/admin/AdminProcess.h"
#include "core/data/ReferenceTableFixtures.h"
#include "core/singleton/Singleton.h"
#include "core/singleton/SingletonEntry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/AppPaths.h"
#include "storage/JsonSaver.h"

namespace tollavex {
namespace {

namespace fs = std::filesystem;
using namespace reference_fixtures;

std::vector<std::string> IdsOf(const VornPlayerList& players) {
    std::vector<std::string> ids;
    for (const VornPlayer& player : players)
        ids.emplace_back(player.id);
    return ids;
}

class DataControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The singleton registry and the data path are shared by the process. Each test starts
        // from an empty registry and puts the old path back, or its controller and folder could
        // reach the next test.
        Singleton::Clear();
        previousDataPath = AppPaths::PersistentDataPath();
        AppPaths::SetPersistentDataPath(dataFolder.Path().string());
    }
    void TearDown() override {
        AppPaths::SetPersistentDataPath(previousDataPath);
        Singleton::Clear();
    }

    // A controller with `texts` as its settings, awake and not loading yet.
    DataController& CreateController(const TableTexts& texts = {}) {
        Engine::ActivationScope scope(engine);
        auto& controller = engine.Scenes()
                               .GetKeptScene()
                               .CreateObject("DataController")
                               .AddComponent<DataController>();
        SetTexts(controller, texts);
        return controller;
    }

    static void SetTexts(DataController& controller, const TableTexts& texts) {
        controller.malePlayersCSV = Shared(texts.malePlayers);
        controller.femalePlayersCSV = Shared(texts.femalePlayers);
        controller.maleTeamsCSV = Shared(texts.maleTeams);
        controller.femaleTeamsCSV = Shared(texts.femaleTeams);
        controller.maleCoachesCSV = Shared(texts.maleCoaches);
        controller.femaleCoachesCSV = Shared(texts.femaleCoaches);
        controller.vornEFIGSLeagueIds = {"13", "16"};
    }

    // Steps the engine until loading has ended. EXPECT is used because ASSERT cannot leave a
    // function that returns a value, so a controller that does not finish is still handed back
    // after the failure is recorded. Each call adds another controller to the same engine.
    DataController& Load(const TableTexts& texts = {}) {
        DataController& controller = CreateController(texts);
        controller.Init();
        EXPECT_TRUE(StepUntil(engine, [&] { return controller.IsInitialized(); }));
        return controller;
    }

    std::string SavedDataPath() const { return (dataFolder.Path() / "savedData").string(); }

    // Declared before the engine and so destroyed after it, which keeps the folder in place while
    // the engine shuts down.
    test::TempFolder dataFolder;
    std::string previousDataPath;
    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
};

TEST_F(DataControllerTest, MapsEveryColumnAndKeepsFileOrderMenFirst) {
    TableTexts texts;
    texts.malePlayers =
        PlayerTable({{.id = "204518", .version = "22.75"},
                     {.id = "7", .version = "24.0", .name = "Kofi", .position = "GK"}});
    texts.femalePlayers = PlayerTable({{.id = "260011", .version = "23.0", .name = "Inés Ibáñez"}});
    DataController& controller = Load(texts);

    // The comparison below covers the whole player, so the expected record spells out the mapped
    // columns. The table row gives only id and version; the other values come from the row's
    // defaults.
    VornPlayer first;
    first.id = "204518";
    first.vornVersion = VornVersion::VORN_22;
    first.name = "Mikkel Østergård";
    first.position = "ST, CF";
    first.overall = "78";
    first.teamId = "1207";
    first.leagueId = "31";
    first.nationality = "Denmark";  // column 7, before the national team
    first.nationalTeamId = "1330";
    first.pace = "71", first.shooting = "72", first.passing = "73";
    first.dribbling = "74", first.defending = "75", first.physic = "76";
    first.gk_diving = "11", first.gk_handling = "12", first.gk_kicking = "13";
    first.gk_positioning = "14", first.gk_reflexes = "15", first.gk_speed = "16";
    first.isMale = true;
    ASSERT_EQ(controller.VornPlayers().size(), 3u);
    EXPECT_EQ(controller.VornPlayers()[0].get(), first);

    // Nothing is sorted: 204518 stands before 7 because the file has them in that order.
    EXPECT_EQ(IdsOf(controller.VornPlayers()), (std::vector<std::string>{"204518", "7", "260011"}));
    EXPECT_EQ(IdsOf(controller.VornMalePlayers()), (std::vector<std::string>{"204518", "7"}));
    EXPECT_EQ(IdsOf(controller.VornFemalePlayers()), std::vector<std::string>{"260011"});
    // The digits before the point choose the edition: 24.0 gives 24, and 22.75 above gives 22.
    EXPECT_EQ(controller.VornPlayers()[1].get().vornVersion, VornVersion::RELL_24);
    EXPECT_FALSE(controller.VornPlayers()[2].get().isMale);
    EXPECT_EQ(controller.VornPlayers()[2].get().name, "Inés Ibáñez");
    EXPECT_TRUE(controller.SkippedRows().empty());
}

TEST_F(DataControllerTest, TeamAndCoachTablesCountTheirRows) {
    DataController& controller = Load();
    const std::vector<VornTeam> teams = {{std::nullopt, true},
                                         {std::nullopt, true},
                                         {std::nullopt, true},
                                         {std::nullopt, false},
                                         {std::nullopt, false}};
    EXPECT_EQ(controller.VornTeams(), teams);
    EXPECT_EQ(controller.VornMaleTeams().size(), 3u);
    EXPECT_EQ(controller.VornFemaleTeams().size(), 2u);
    EXPECT_EQ(
        controller.VornCoaches(),
        (std::vector<VornCoach>{{"Row 0", "", true}, {"Row 1", "", true}, {"Row 0", "", false}}));
    EXPECT_EQ(controller.VornMaleCoaches().size(), 2u);
    EXPECT_EQ(controller.VornFemaleCoaches().size(), 1u);
    // Teams carry no id in the tables.
    for (const char* id : {"100", "", "1207"})
        EXPECT_FALSE(controller.GetVornTeam(id)) << id;
}

TEST(DataControllerCoachTest, CoachesTakeTheirNameAndNationColumnsAndShortRowsStillCount) {
    struct Case {
        std::string row;
        VornCoach coach;
    };
    // Counting from 0, the name is column 1 and the nation column 3. Ada Brook's row ends after
    // column 1, so her nation is empty. An empty text is one row with one empty field, which gives
    // a coach with neither.
    const std::vector<Case> cases = {
        {"266968;Alfie Tallake;31591;England", {"Alfie Tallake", "England", true}},
        {"266968;Alfie Tallake;31591;England;extra", {"Alfie Tallake", "England", true}},
        {"7;Ada Brook", {"Ada Brook", "", true}},
        {"", {"", "", true}},
    };
    // The rows behind the index are a temporary that lives until the end of the whole statement,
    // long enough for the mapping to read its views.
    for (const Case& c : cases)
        EXPECT_EQ(DataController::MapCSVRowToVornCoach(CSVReader::GetCSVData(c.row, ';')[0], true),
                  c.coach)
            << c.row;
}

TEST_F(DataControllerTest, HeaderOnlyTablesYieldNoRecordsAndStillComplete) {
    TableTexts texts;
    texts.femalePlayers = PLAYER_HEADER;
    texts.maleTeams = TEAM_HEADER;
    texts.femaleCoaches = COACH_HEADER + "\r\n";  // one empty row after the header
    DataController& controller = Load(texts);
    EXPECT_EQ(controller.VornFemalePlayers().size(), 0u);
    EXPECT_EQ(controller.VornMaleTeams().size(), 0u);
    // The empty row makes a coach, since coaches accept short rows; a player table would skip it.
    EXPECT_EQ(controller.VornFemaleCoaches().size(), 1u);
    EXPECT_EQ(controller.VornMalePlayers().size(), 1u);
}

TEST_F(DataControllerTest, CarriageReturnLinesReadLikeLineFeedLines) {
    TableTexts lineFeeds;
    lineFeeds.malePlayers = PlayerTable({{.id = "1"}, {.id = "2", .nationality = "Cote D Ivoire"}});
    TableTexts carriageReturns = lineFeeds;
    std::string& text = carriageReturns.malePlayers;
    // Inserting moves the line feed one place on, so the search resumes two places later: a feed
    // at 10 ends up at 11, and the next search starts at 12. Starting at 11 would find the same
    // feed again and the loop would not end.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.insert(at, "\r");

    std::vector<VornPlayer> loaded[2];
    int i = 0;
    for (const TableTexts* texts : {&lineFeeds, &carriageReturns}) {
        for (const VornPlayer& player : Load(*texts).VornMalePlayers())
            loaded[i].push_back(player);
        ++i;
    }
    ASSERT_EQ(loaded[1].size(), 2u);
    EXPECT_EQ(loaded[1], loaded[0]);
    // The last column is where a carriage return left in place would show.
    EXPECT_EQ(loaded[1][1].gk_speed, "16");
}

TEST_F(DataControllerTest, DraftPoolsTakeTopRatedPlayersAndMenOfTheEFIGSLeagues) {
    TableTexts texts;
    // The rating limit lies between 82 and 83: m83, m91 and w83 are in the top pool, m82 is not.
    // The EFIGS pool wants a man and an exact league id, so w83 and w45 stay out in spite of their
    // leagues, and 130 does not pass for 13.
    texts.malePlayers = PlayerTable({{.id = "m83", .overall = "83", .leagueId = "13"},
                                     {.id = "m82", .overall = "82", .leagueId = "31"},
                                     {.id = "m91", .overall = "91", .leagueId = "16"},
                                     {.id = "m60", .overall = "60", .leagueId = "130"}});
    texts.femalePlayers = PlayerTable({{.id = "w83", .overall = "83", .leagueId = "13"},
                                       {.id = "w45", .overall = "45", .leagueId = "16"}});
    DataController& controller = Load(texts);
    EXPECT_EQ(IdsOf(controller.VornTopRatedPlayers()),
              (std::vector<std::string>{"m83", "m91", "w83"}));
    EXPECT_EQ(IdsOf(controller.VornEFIGSPlayers()), (std::vector<std::string>{"m83", "m91"}));
}

TEST_F(DataControllerTest, EditionsFollowFirstAppearanceInTheCatalogues) {
    // Created without Init, because the catalogues have to be filled before Init groups them by
    // edition.
    DataController& controller = CreateController();
    for (auto [id, edition] : {std::pair{1, VornVersion::VORN_23},
                               {2, VornVersion::VORN_22},
                               {3, VornVersion::VORN_23}}) {
        KELCard& card = controller.kelCards.kelCards.emplace_back();
        card.id = id;
        card.vornVersion = edition;
    }
    KELChemestryStyle& style = controller.kelChemestryStyles.kelChemestryStyles.emplace_back();
    style.id = 9;
    style.vornVersion = VornVersion::RELL_24;
    controller.Init();

    // Read without stepping the engine: Init has grouped the catalogues by the time it returns.
    // Cards come before styles, and the second card of edition 23 adds no new entry.
    EXPECT_EQ(controller.VornVersions(),
              (std::vector<VornVersion>{VornVersion::VORN_23, VornVersion::VORN_22,
                                        VornVersion::RELL_24}));
    std::vector<int64_t> ids23;
    for (const KELCard& card : controller.KelCardsByVorn().at(VornVersion::VORN_23))
        ids23.push_back(card.id);
    EXPECT_EQ(ids23, (std::vector<int64_t>{1, 3}));
    // An edition known only from a style gets no entry among the cards, so a lookup there must
    // allow for a missing key.
    EXPECT_EQ(controller.KelCardsByVorn().count(VornVersion::RELL_24), 0u);
    EXPECT_EQ(controller.KelChemestryStylesByVorn().at(VornVersion::RELL_24).front().id, 9);
}

TEST_F(DataControllerTest, MalformedPlayerRowsAreSkippedAndLoadingCompletes) {
    struct Case {
        std::string row;
        std::string reason;
    };
    const Case cases[] = {
        {"300001;23.0;Short Row;ST;70", "5 fields, 21 needed"},
        {PlayerRow{.id = "300002", .version = "23"}.Text(), "version '23' has no point"},
        {PlayerRow{.id = "300003", .version = "v23.0"}.Text(), "no number before its point"},
        {PlayerRow{.id = "300004", .version = ".5"}.Text(), "no number before its point"},
        {PlayerRow{.id = "300005", .version = "21.0"}.Text(), "version '21.0' is no known edition"},
        {PlayerRow{.id = "300006", .overall = "8a"}.Text(), "overall '8a' is no integer"},
        {PlayerRow{.id = "300007", .overall = ""}.Text(), "overall '' is no integer"},
        {"", "empty row"},
    };
    // A good row before the bad ones and another after them show that a skipped row does not
    // disturb its neighbours.
    std::vector<std::string> rows = {PlayerRow{.id = "1"}.Text()};
    for (const Case& c : cases)
        rows.push_back(c.row);
    // A leading space in a rating is accepted, and 88 is what puts this player into the top pool
    // below.
    rows.push_back(PlayerRow{.id = "2", .overall = " 88"}.Text());
    TableTexts texts;
    texts.malePlayers = Table(PLAYER_HEADER, rows);
    // A women's table that ends with a line feed: its empty last row is no player.
    texts.femalePlayers = PlayerTable({{.id = "3"}}) + "\n";

    LogCapture log;
    DataController& controller = Load(texts);

    EXPECT_EQ(IdsOf(controller.VornMalePlayers()), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(IdsOf(controller.VornTopRatedPlayers()), std::vector<std::string>{"2"});
    EXPECT_EQ(IdsOf(controller.VornFemalePlayers()), std::vector<std::string>{"3"});
    const auto& skipped = controller.SkippedRows();
    ASSERT_EQ(skipped.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(skipped[i].table, "malePlayers");
        // Row 0 is the header and row 1 the good player, so the first case is row 2.
        EXPECT_EQ(skipped[i].row, i + 2);
        EXPECT_NE(skipped[i].reason.find(cases[i].reason), std::string::npos) << skipped[i].reason;
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 "malePlayers row " + std::to_string(i + 2) + " skipped"));
    }
    EXPECT_EQ(skipped.back(), (SkippedRow{"femalePlayers", 2, "empty row"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), std::size(cases) + 1);

    // Case 5 is the rating 8a. Called directly, the mapping throws; during loading the same row
    // ended up in the skipped list instead.
    EXPECT_THROW(
        DataController::MapCSVRowToVornPlayer(CSVReader::GetCSVData(cases[5].row, ';')[0], true),
        std::invalid_argument);
}

TEST_F(DataControllerTest, ManySkippedRowsAreAllListedButLoggedUpToALimit) {
    std::vector<std::string> rows(DataController::MAX_LOGGED_SKIPS_PER_TABLE + 5, "broken");
    TableTexts texts;
    texts.femalePlayers = Table(PLAYER_HEADER, rows);
    LogCapture log;
    DataController& controller = Load(texts);
    EXPECT_EQ(controller.SkippedRows().size(), rows.size());
    // Each row up to the limit gets its own warning and one summary covers the five beyond it,
    // hence the limit plus one. The list above still holds them all.
    EXPECT_EQ(log.Count(LogLevel::Warning), DataController::MAX_LOGGED_SKIPS_PER_TABLE + 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "femalePlayers: 5 more rows skipped"));
}

// The handlers called directly, in any order the loading could bring them.
class HandlerOrderController : public DataController {
  public:
    using DataController::OnCoachesCSVLoaded;
    using DataController::OnPlayersCSVLoaded;
    using DataController::OnSavedDataLoaded;
    using DataController::OnTeamsCSVLoaded;
};

TEST_F(DataControllerTest, HandlersInAnyOrderBuildTheListsOnceFromTheLast) {
    // Players a and c reach the rating limit, and only a is a man of league 13, so the pools
    // expected below are a and c, and a alone.
    const CSVRows men = CSVReader::GetCSVData(
        PlayerTable({{.id = "a", .overall = "90", .leagueId = "13"}, {.id = "b", .overall = "50"}}),
        ';');
    const CSVRows women = CSVReader::GetCSVData(PlayerTable({{.id = "c", .overall = "85"}}), ';');
    const CSVRows teams = CSVReader::GetCSVData(CountedTable(TEAM_HEADER, 2), ';');
    using Step = std::function<void(HandlerOrderController&)>;
    // No value stands for a missing saved record, which still counts as an arrival.
    const Step saved = [](auto& c) { c.OnSavedDataLoaded(std::nullopt); };
    const Step malePlayers = [&](auto& c) { c.OnPlayersCSVLoaded(men, true); };
    const Step femalePlayers = [&](auto& c) { c.OnPlayersCSVLoaded(women, false); };
    const Step maleTeams = [&](auto& c) { c.OnTeamsCSVLoaded(teams, true); };
    const Step femaleTeams = [&](auto& c) { c.OnTeamsCSVLoaded(teams, false); };
    // The coach handlers are fed the team rows, which works because coach rows need no fixed
    // number of fields.
    const Step maleCoaches = [&](auto& c) { c.OnCoachesCSVLoaded(teams, true); };
    const Step femaleCoaches = [&](auto& c) { c.OnCoachesCSVLoaded(teams, false); };
    // The record comes first, last and in the middle, and the last order has women before men
    // throughout, yet the lists must still come out men first.
    const std::vector<std::vector<Step>> orders = {
        {saved, malePlayers, femalePlayers, maleTeams, femaleTeams, maleCoaches, femaleCoaches},
        {malePlayers, femalePlayers, maleTeams, femaleTeams, maleCoaches, femaleCoaches, saved},
        {malePlayers, femalePlayers, maleTeams, saved, femaleTeams, maleCoaches, femaleCoaches},
        {femaleCoaches, maleCoaches, femaleTeams, maleTeams, femalePlayers, malePlayers, saved},
    };
    for (size_t o = 0; o < orders.size(); ++o) {
        HandlerOrderController controller;
        controller.vornEFIGSLeagueIds = {"13"};
        for (size_t s = 0; s < orders[o].size(); ++s) {
            // Checked before each step, so completion may come only with the seventh.
            EXPECT_FALSE(controller.IsInitialized()) << "order " << o << " step " << s;
            orders[o][s](controller);
        }
        ASSERT_TRUE(controller.IsInitialized()) << "order " << o;
        // A late extra call, or a handler delivered twice, changes nothing.
        controller.CompleteInitialization();
        malePlayers(controller);
        EXPECT_EQ(IdsOf(controller.VornTopRatedPlayers()), (std::vector<std::string>{"a", "c"}))
            << o;
        EXPECT_EQ(IdsOf(controller.VornEFIGSPlayers()), std::vector<std::string>{"a"}) << o;
        EXPECT_EQ(IdsOf(controller.VornPlayers()), (std::vector<std::string>{"a", "b", "c"})) << o;
        EXPECT_EQ(controller.VornTeams().size(), 4u) << o;
    }
}

TEST_F(DataControllerTest, SavedRecordIsLoadedOrStartedFresh) {
    struct Case {
        const char* what;
        std::optional<std::string> file;
        size_t cards;
        bool keptAside;
    };
    // A missing file is a normal fresh start, but a file that cannot be read whole is kept aside,
    // even an empty one. In the last case a number stands where the rating should be text: both
    // cards still load, and the original is kept because it was not read whole.
    const Case cases[] = {
        {"a saved record",
         R"({"customizedCards":[{"id":5,"name":"Aurélien"}],"customizedTeams":[]})", 1, false},
        {"no file", std::nullopt, 0, false},
        {"an empty file", "", 0, true},
        {"a damaged file", R"({"customizedCards": [)", 0, true},
        {"a number for a rating",
         R"({"customizedCards":[{"id":5,"overall":90},{"id":6}],"customizedTeams":[]})", 2, true},
    };
    for (const Case& c : cases) {
        // The folder is emptied so that a copy kept aside in one case is not found in the next.
        fs::remove_all(dataFolder.Path());
        fs::create_directories(dataFolder.Path());
        if (c.file)
            test::WriteFileBytes(SavedDataPath(), *c.file);

        DataController& controller = Load();
        ASSERT_TRUE(controller.IsInitialized()) << c.what;
        EXPECT_EQ(controller.GetSavedDataPath(), SavedDataPath());
        const auto& cards = controller.SavedData().customizedCards;
        // Both lists exist even when nothing was read, so callers can add to them straight away.
        ASSERT_TRUE(cards) << c.what;
        EXPECT_EQ(cards->size(), c.cards) << c.what;
        EXPECT_TRUE(controller.SavedData().customizedTeams) << c.what;
        EXPECT_EQ(SavedDataFile::HasKeptCopies(SavedDataPath()), c.keptAside) << c.what;
        EXPECT_EQ(controller.SavedRecordReadWhole(), !c.keptAside) << c.what;
    }
}

// One broken name in a shipped table once stopped every save for the rest of the run.
TEST_F(DataControllerTest, APlayerNameThatIsNotUtf8IsMendedAndCardsFromItSave) {
    TableTexts texts;
    // 0xE9 would open a three-byte sequence in UTF-8, but a space follows, so that one byte is bad
    // and the rest of the name stands.
    texts.malePlayers = PlayerTable({PlayerRow{.id = "1", .name = "Jor\xE9 Lind"}, PlayerRow{}});
    LogCapture log;
    DataController& controller = Load(texts);
    ASSERT_EQ(controller.VornMalePlayers().size(), 2u);
    const VornPlayer& player = controller.VornMalePlayers().front();
    EXPECT_EQ(player.name, "Jor\xEF\xBF\xBD Lind");
    // Row 1 is the first after the header, and column 2, counted from 0, is the name.
    EXPECT_EQ(controller.RepairedTexts(),
              (std::vector<RepairedText>{
                  {"malePlayers", 1, 2, "not UTF-8; the bad bytes read as U+FFFD"}}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "malePlayers row 1 column 2: not UTF-8"));

    // The card takes over the mended name, so a successful save shows that the text can now be
    // stored.
    CustomizedCard card;
    card.id = 7;
    card.name = player.name;
    controller.SavedData().customizedCards->push_back(card);
    Task<bool> save = controller.SaveAndConfirm();
    ASSERT_TRUE(StepUntil(engine, [&] { return save.IsCompleted(); }));
    EXPECT_TRUE(save.Result());
}

TEST_F(DataControllerTest, ResetSavedDataKeepsTheReferenceData) {
    const std::string stored = R"({"customizedCards":[{"id":5}],"themeIndex":2})";
    test::WriteFileBytes(SavedDataPath(), stored);
    DataController& controller = Load();
    ASSERT_EQ(controller.SavedData().customizedCards->size(), 1u);

    controller.ResetSavedData();
    EXPECT_TRUE(controller.IsInitialized());
    EXPECT_EQ(controller.SavedData(), SavedData::CreateReset());
    EXPECT_EQ(controller.VornPlayers().size(), 2u);
    EXPECT_EQ(controller.VornTeams().size(), 5u);
    // Draining lets a write that the reset might have started reach the disk before the file is
    // compared.
    engine.DrainPendingWork();
    EXPECT_EQ(test::ReadFileBytes(SavedDataPath()), stored) << "the file waits for the next save";
}

TEST_F(DataControllerTest, SaveWritesTheRecord) {
    DataController& controller = Load();
    CustomizedCard card;
    card.id = 42;
    card.name = "Søren Å";
    controller.SavedData().customizedCards->push_back(card);
    Task<bool> save = controller.SaveAndConfirm();
    engine.DrainPendingWork();
    ASSERT_TRUE(StepUntil(engine, [&] { return save.IsCompleted(); }));
    EXPECT_TRUE(save.Result());

    // Read back from disk through the loader and not from the controller, so the comparison covers
    // what was really written.
    auto load = JsonSaver::Load<SavedData>(SavedDataPath());
    ASSERT_TRUE(StepUntil(engine, [&] { return load.IsCompleted(); }));
    ASSERT_TRUE(load.Result());
    EXPECT_EQ(*load.Result(), controller.SavedData());
}

TEST_F(DataControllerTest, SaveBeforeTheRecordIsReadLeavesTheFileAlone) {
    const std::string stored = R"({"customizedCards":[{"id":5}]})";
    test::WriteFileBytes(SavedDataPath(), stored);
    DataController& controller = CreateController();
    LogCapture log;
    // One save comes before Init and one while the record is still being read. Either could
    // replace the stored card with a record that does not have it, so both are refused.
    Task<bool> early = controller.SaveAndConfirm();
    controller.Init();
    Task<bool> duringLoad = controller.SaveAndConfirm();
    EXPECT_FALSE(early.Result());
    EXPECT_FALSE(duringLoad.Result());
    ASSERT_TRUE(StepUntil(engine, [&] { return controller.IsInitialized(); }));
    engine.DrainPendingWork();

    EXPECT_EQ(controller.SavedData().customizedCards->size(), 1u);
    EXPECT_EQ(test::ReadFileBytes(SavedDataPath()), stored);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(DataControllerTest, AFailedSaveIsLoggedOnce) {
    // The data folder lies under a plain file, so nothing can be written there.
    test::WriteFileBytes(dataFolder.Path() / "blocker", "");
    // A folder cannot be created below a plain file, so the save must fail, while loading just
    // finds no record and starts fresh.
    AppPaths::SetPersistentDataPath((dataFolder.Path() / "blocker" / "data").string());
    DataController& controller = Load();
    // Captured after loading, so only messages from the save are counted.
    LogCapture log;
    Task<bool> save = controller.SaveAndConfirm();
    engine.DrainPendingWork();
    ASSERT_TRUE(StepUntil(engine, [&] { return save.IsCompleted(); }));
    EXPECT_FALSE(save.Result()) << "a failed write is not reported as saved";
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "saved data could not be written"));
}

TEST_F(DataControllerTest, OnlyTheWinningRegistrationLoads) {
    DataController* controllers[2] = {};
    {
        Engine::ActivationScope scope(engine);
        // Both controllers register before the scope closes, and the one created first is expected
        // to win.
        for (DataController*& controller : controllers) {
            SceneObject& object = engine.Scenes().GetKeptScene().CreateObject("DataController");
            controller = &object.AddComponent<DataController>();
            SetTexts(*controller, {});
            object.AddComponent<SingletonEntry>().entry = *controller;
        }
    }
    DataController& winner = *controllers[0];
    ASSERT_TRUE(StepUntil(engine, [&] { return winner.IsInitialized(); }));
    EXPECT_EQ(Singleton::GetFirst<DataController>(), &winner);

    DataController& told = CreateController();
    // Tells a controller that it lost. It is given three frames and must neither take a data path
    // nor finish loading.
    told.OnSingletonReady(false);
    engine.RunFrames(3);
    EXPECT_EQ(told.GetSavedDataPath(), "");
    EXPECT_FALSE(told.IsInitialized());
}

TEST_F(DataControllerTest, AMissingTableIsLoggedAndReadAsEmpty) {
    DataController& controller = CreateController();
    controller.maleTeamsCSV.reset();
    LogCapture log;
    controller.Init();
    // The missing table still counts as an arrival, or this wait would fail.
    ASSERT_TRUE(StepUntil(engine, [&] { return controller.IsInitialized(); }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "maleTeams"));
    EXPECT_EQ(controller.VornMaleTeams().size(), 0u);
    EXPECT_EQ(controller.VornFemaleTeams().size(), 2u);
}

TEST_F(DataControllerTest, ADestroyedControllerIsNotCalledBack) {
    DataController& gone = CreateController();
    // The record and the six tables are now being read, so their callbacks may still be on the way
    // when the controller is destroyed.
    gone.Init();
    Destroy(gone);
    engine.Step();
    // The worker splits in order, so once a later controller is loaded every parse of the
    // destroyed one has been delivered, to nobody.
    DataController& later = Load();
    EXPECT_TRUE(later.IsInitialized());
}

}  // namespace
}  // namespace tollavex
