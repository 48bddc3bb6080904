#include "storage/repository/JsonRepository.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/BackgroundPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/AppPaths.h"
#include "storage/json/RecordJson.h"

namespace tollavex {
namespace {

namespace fs = std::filesystem;

struct TestCard {
    std::int64_t id = 0;
    std::string name;

    std::int64_t GetId() const { return id; }
    friend bool operator==(const TestCard&, const TestCard&) = default;
};

void to_json(RecordJson& json, const TestCard& card) {
    json = RecordJson{{"id", card.id}, {"name", card.name}};
}

void from_json(const RecordJson& json, TestCard& card) {
    record_json::RequireObject(json, "TestCard");
    card.id = record_json::Int64FromJson(json.at("id"), "id");
    card.name = json.at("name").get<std::string>();
}

void PrintTo(const TestCard& card, std::ostream* out) {
    *out << card.id << ":" << card.name;
}

class TestCardRepository : public JsonRepository<TestCard> {
  public:
    TestCardRepository() : JsonRepository("cards.json") {}
};

using Cards = std::vector<TestCard>;

const Cards kShippedCards{{1, "Keeper"}, {2, "Striker"}};

std::string CardsFile(const Cards& cards) {
    return ToJsonText(JsonRepositoryItems<TestCard>{cards}, true);
}

class JsonRepositoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tollavex-repo-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root / "shipped");
        savedDataPath = AppPaths::PersistentDataPath();
        savedAssetsPath = AppPaths::ShippedAssetsPath();
        AppPaths::SetPersistentDataPath((root / "data").string());
        AppPaths::SetShippedAssetsPath((root / "shipped").string());
    }

    void TearDown() override {
        engine.DrainPendingWork();
        AppPaths::SetPersistentDataPath(savedDataPath);
        AppPaths::SetShippedAssetsPath(savedAssetsPath);
        fs::remove_all(root);
    }

    static void WriteFile(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path ShippedFile() const { return root / "shipped" / "cards.json"; }
    fs::path PersistentFile() const { return root / "data" / "cards.json"; }
    Cards PersistentCards() const {
        return FromJsonText<JsonRepositoryItems<TestCard>>(ReadFile(PersistentFile())).list;
    }

    // Steps frames, letting background file work finish before each, until done holds.
    bool RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 1000; ++frame) {
            if (done())
                return true;
            BackgroundPool::Instance().WaitIdle();
            engine.Step();
        }
        return done();
    }
    void Await(const Task<>& task) {
        ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        task.Result();
    }

    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    fs::path root;
    std::string savedDataPath;
    std::string savedAssetsPath;
};

TEST_F(JsonRepositoryTest, GetAllHandsOverTheShippedRecordsInFileOrder) {
    WriteFile(ShippedFile(), CardsFile(kShippedCards));
    TestCardRepository repository;

    Cards seen;
    const std::vector<TestCard>* handedOver = nullptr;
    Await(repository.GetAll([&](std::vector<TestCard>& list) {
        seen = list;
        handedOver = &list;
    }));

    EXPECT_EQ(seen, kShippedCards);
    EXPECT_EQ(handedOver, &repository.GetItems().list);  // the live list, not a copy
    EXPECT_TRUE(repository.IsFirstGetAllCompleted());
    EXPECT_EQ(repository.GetFinalPathOnDevice(), PersistentFile().string());
    EXPECT_EQ(PersistentCards(), kShippedCards);
}

TEST_F(JsonRepositoryTest, ChangesApplyInMemoryAndRewriteTheFile) {
    using Operation = std::function<Task<>(TestCardRepository&, std::function<void()>)>;
    struct Case {
        const char* name;
        Cards stored;
        Operation operation;
        Cards expected;
    };
    const std::vector<Case> cases{
        {"insert of a new id appends",
         kShippedCards,
         [](auto& r, auto done) {
             return r.Insert({3, "Winger"}, done);
         },
         {{1, "Keeper"}, {2, "Striker"}, {3, "Winger"}}},
        {"insert of a known id replaces it where it stands",
         kShippedCards,
         [](auto& r, auto done) {
             return r.Insert({1, "Sweeper"}, done);
         },
         {{1, "Sweeper"}, {2, "Striker"}}},
        {"insert of an id stored twice replaces the last one",
         {{1, "Keeper"}, {2, "Striker"}, {1, "Old keeper"}},
         [](auto& r, auto done) {
             return r.Insert({1, "Sweeper"}, done);
         },
         {{1, "Keeper"}, {2, "Striker"}, {1, "Sweeper"}}},
        {"delete removes every record with the id",
         {{1, "Keeper"}, {2, "Striker"}, {1, "Old keeper"}},
         [](auto& r, auto done) { return r.Delete(1, done); },
         {{2, "Striker"}}},
        {"delete of an unknown id keeps the records", kShippedCards,
         [](auto& r, auto done) { return r.Delete(9, done); }, kShippedCards},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(PersistentFile());
        WriteFile(ShippedFile(), CardsFile(c.stored));
        TestCardRepository repository;
        ASSERT_TRUE(RunUntil([&] { return repository.IsFirstGetAllCompleted(); }));
        // Tells the rewrite apart from the shipped copy, also when the records do not change.
        WriteFile(PersistentFile(), "");

        bool done = false;
        Await(c.operation(repository, [&] { done = true; }));

        EXPECT_TRUE(done);
        EXPECT_EQ(repository.GetItems().list, c.expected);
        EXPECT_EQ(PersistentCards(), c.expected);
    }
}

TEST_F(JsonRepositoryTest, ChangesAskedForBeforeTheFirstReadAreNotLost) {
    WriteFile(ShippedFile(), CardsFile(kShippedCards));
    TestCardRepository repository;

    // Called before a single frame ran: the file has not been found nor read yet.
    std::vector<std::string> order;
    auto insert = repository.Insert({3, "Winger"}, [&] { order.push_back("insert"); });
    auto rename = repository.Insert({2, "Forward"}, [&] { order.push_back("rename"); });
    auto remove = repository.Delete(1, [&] { order.push_back("delete"); });
    Await(insert);
    Await(rename);
    Await(remove);

    const Cards expected{{2, "Forward"}, {3, "Winger"}};
    EXPECT_EQ(order, (std::vector<std::string>{"insert", "rename", "delete"}));
    EXPECT_EQ(repository.GetItems().list, expected);
    EXPECT_EQ(PersistentCards(), expected);
}

TEST_F(JsonRepositoryTest, DeleteAllLeavesAnEmptyList) {
    WriteFile(ShippedFile(), CardsFile(kShippedCards));
    TestCardRepository repository;

    bool done = false;
    Await(repository.DeleteAll([&] { done = true; }));

    EXPECT_TRUE(done);
    EXPECT_TRUE(repository.GetItems().list.empty());
    EXPECT_EQ(ReadFile(PersistentFile()), "{\n  \"list\": []\n}");
}

TEST_F(JsonRepositoryTest, DamagedFileIsReportedKeptAsideAndDoesNotWedgeTheRepository) {
    const std::string damaged = "{\"list\": [{\"id\": 1, \"name\": ";
    WriteFile(PersistentFile(), damaged);
    LogCapture capture;
    TestCardRepository repository;
    ASSERT_TRUE(RunUntil([&] { return repository.IsFirstGetAllCompleted(); }));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "could not read"));

    Await(repository.Insert({3, "Winger"}));
    EXPECT_EQ(PersistentCards(), (Cards{{3, "Winger"}}));
    EXPECT_EQ(ReadFile(PersistentFile().string() + ".damaged"), damaged);
}

TEST_F(JsonRepositoryTest, WithoutAShippedFileTheRepositoryStartsEmptyInTheDataFolder) {
    LogCapture capture;
    TestCardRepository repository;

    Cards seen{{99, "placeholder"}};
    Await(repository.GetAll([&](std::vector<TestCard>& list) { seen = list; }));
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "cards.json"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);

    Await(repository.Insert({3, "Winger"}));
    EXPECT_EQ(PersistentCards(), (Cards{{3, "Winger"}}));
}

TEST_F(JsonRepositoryTest, FailedWriteFailsTheOperationAndFreesTheRepository) {
    WriteFile(ShippedFile(), CardsFile(kShippedCards));
    // A folder where the file should be: it can be neither read nor replaced.
    fs::create_directories(PersistentFile());
    TestCardRepository repository;
    ASSERT_TRUE(RunUntil([&] { return repository.IsFirstGetAllCompleted(); }));

    bool done = false;
    auto insert = repository.Insert({3, "Winger"}, [&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return insert.IsCompleted(); }));
    ASSERT_TRUE(insert.IsFaulted());
    EXPECT_THROW(insert.Result(), std::runtime_error);
    EXPECT_FALSE(done);
    EXPECT_EQ(repository.GetItems().list, (Cards{{3, "Winger"}}));  // kept for the next write

    bool read = false;
    Await(repository.GetAll([&](std::vector<TestCard>&) { read = true; }));
    EXPECT_TRUE(read);
}

TEST_F(JsonRepositoryTest, WorkInFlightOutlivesTheRepository) {
    WriteFile(ShippedFile(), CardsFile(kShippedCards));
    bool done = false;
    {
        TestCardRepository repository;
        static_cast<void>(repository.Insert({3, "Winger"}, [&] { done = true; }));
    }
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_EQ(PersistentCards(), (Cards{{1, "Keeper"}, {2, "Striker"}, {3, "Winger"}}));
}

TEST_F(JsonRepositoryTest, FileNameOutsideTheDataFolderIsRefused) {
    struct EscapingRepository : JsonRepository<TestCard> {
        explicit EscapingRepository(std::string name) : JsonRepository(std::move(name)) {}
    };
    for (const char* name : {"", "../cards.json", "/tmp/cards.json", "cards/../../x.json"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(EscapingRepository{name}, std::invalid_argument);
    }
}

}  // namespace
}  // namespace tollavex
