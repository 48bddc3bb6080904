#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/records/SavedData.h"
#include "platform/engine/Log.h"
#include "storage/JsonSaver.h"
#include "storage/files/StorageTestSupport.h"

namespace tollavex::storage_test {
namespace {

class JsonSaverTest : public StorageTest {};

TEST_F(JsonSaverTest, LoadOfAMissingFileGivesNoneWithoutError) {
    LogCapture capture;
    bool called = false;
    std::optional<TestCard> calledWith = TestCard{};
    auto task = JsonSaver::Load<TestCard>(folder / "missing/cards.json", [&](const auto& card) {
        called = true;
        calledWith = card;
    });
    Finish(task);
    EXPECT_EQ(task.Result(), std::nullopt);
    EXPECT_TRUE(called);
    EXPECT_EQ(calledWith, std::nullopt);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(JsonSaverTest, SaveWritesIndentedJsonThatLoadsBackEqual) {
    const std::string path = folder / "new-folder/card.json";
    const TestCard card{.id = 3, .name = "Ana", .ratings = {90}};
    std::optional<TestCard> saved;
    Finish(JsonSaver::Save(card, path, [&](const TestCard& c) { saved = c; }));

    EXPECT_EQ(saved, card);
    EXPECT_EQ(ReadRaw(path),
              "{\n  \"id\": 3,\n  \"name\": \"Ana\",\n  \"ratings\": [\n    90\n  ]\n}");
    auto load = JsonSaver::Load<TestCard>(path);
    Finish(load);
    EXPECT_EQ(load.Result(), card);
}

TEST_F(JsonSaverTest, SavedDataRoundTrips) {
    SavedData data = SavedData::CreateReset();
    CustomizedCard card;
    card.id = 1;
    card.name = "Ana";
    data.customizedCards->push_back(card);
    data.HighScores()->push_back({"draft", 1200});
    data.SetThemeIndex(2);
    const std::string path = folder / "saved.json";

    Finish(JsonSaver::Save(data, path));
    auto load = JsonSaver::Load<SavedData>(path);
    Finish(load);
    ASSERT_TRUE(load.Result().has_value());
    EXPECT_EQ(*load.Result(), data);
}

TEST_F(JsonSaverTest, OverlappingSavesOfOneFileEndWithTheLastCalled) {
    const std::string path = folder / "card.json";
    std::vector<Task<>> saves;
    int savedCount = 0;
    const std::function<void(const TestCard&)> onSaved = [&](const TestCard&) { ++savedCount; };
    for (int i = 0; i < 8; ++i) {
        // The first save is by far the largest, so left to chance it would land last. The
        // same file goes under two spellings, so the order cannot hang on the path's text.
        const std::string spelling = i % 2 ? path : folder.Path() + "/./card.json";
        const TestCard card{.id = i, .name = "v", .ratings = std::vector(i == 0 ? 200000 : 10, i)};
        saves.push_back(JsonSaver::Save(card, spelling, onSaved));
    }
    for (const auto& save : saves)
        Finish(save);

    EXPECT_EQ(savedCount, 8);
    auto load = JsonSaver::Load<TestCard>(path);
    Finish(load);
    ASSERT_TRUE(load.Result().has_value());
    EXPECT_EQ(load.Result()->id, 7);
    EXPECT_TRUE(HiddenNamesIn(folder.Path()).empty());
}

TEST_F(JsonSaverTest, AFailedWriteFailsTheSaveInsteadOfReportingIt) {
    WriteRaw(folder / "blocker", "not a folder");
    bool called = false;
    auto task = JsonSaver::Save(TestCard{}, folder / "blocker/card.json",
                                [&](const TestCard&) { called = true; });
    Finish(task);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_FALSE(called);
}

TEST_F(JsonSaverTest, AFileThatCannotBeReadOrDecodedFailsTheLoad) {
    WriteRaw(folder / "damaged.json", R"({"id": 3, "name": "An)");
    std::filesystem::create_directories(folder / "a-folder.json");
    for (const std::string& path : {folder / "damaged.json", folder / "a-folder.json"}) {
        bool called = false;
        auto task = JsonSaver::Load<TestCard>(path, [&](const auto&) { called = true; });
        Finish(task);
        EXPECT_TRUE(task.IsFaulted()) << path;
        EXPECT_FALSE(called);
    }
    EXPECT_EQ(ReadRaw(folder / "damaged.json"), R"({"id": 3, "name": "An)");
}

}  // namespace
}  // namespace tollavex::storage_test
