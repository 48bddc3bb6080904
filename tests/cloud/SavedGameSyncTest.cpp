/*
 * Checks how a record is saved to and loaded from the cloud slot, and above all when and how often
 * the outcome is reported. The fixture's Save and Load append each callback to a list, together
 * with whether it ran on the main thread; a test then steps frames until the list has the length
 * it expects. The derived fixtures differ in how the services answer: within the time-out, not at
 * all, or after it. A time-out reports failure but does not cancel the request, so one call can
 * lead to two reports.
 */
#include "cloud/SavedGameSync.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "cloud/CloudSavedData.h"
#include "platform/engine/Log.h"
#include "storage/ByteArrayUtils.h"
#include "storage/nrbf/NrbfWriter.h"
#include "support/GameServicesTestKit.h"

namespace tollavex {
namespace {

using test::GameServicesTestKit;

const CloudSavedData RECORD{"Studio Laptop", 63842014231.5};

struct SaveReport {
    std::optional<CloudSavedData> record;
    bool isSuccessful;
    bool onMainThread;
};
struct LoadReport {
    bool isSuccessful;
    std::optional<CloudSavedData> record;
    bool onMainThread;
};

// A synchroniser over the kit's game services, with every report it makes.
class SavedGameSyncTest : public ::testing::Test {
  protected:
    // Time-outs far beyond any answer, unless a test wants to see one.
    explicit SavedGameSyncTest(GameServicesTestKit::Options options) : kit(options) {
        // Derived constructor bodies run after this one and can lower the limit again.
        sync.Timeout = 5000;
    }

    // A fatal failure here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(kit.WaitUntilReady()); }

    void Save(std::optional<CloudSavedData> record) {
        sync.Save(std::move(record), [this](std::optional<CloudSavedData> saved, bool ok) {
            saves.push_back({std::move(saved), ok, std::this_thread::get_id() == mainThread});
        });
    }
    void Load() {
        sync.Load([this](bool ok, std::optional<CloudSavedData> loaded) {
            loads.push_back({ok, std::move(loaded), std::this_thread::get_id() == mainThread});
        });
    }
    void WriteSlot(const std::vector<uint8_t>& bytes) {
        kit.services->Folder().WriteSlot(PlatformSavedGameSync::SAVED_GAME_NAME, bytes);
    }

    GameServicesTestKit kit;
    // Built after the kit and destroyed before it, since it refers to one of the kit's components.
    SavedGameSync<CloudSavedData> sync{WeakRef<Component>(*kit.social)};
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<SaveReport> saves;
    std::vector<LoadReport> loads;
};

class SignedInSync : public SavedGameSyncTest {
  protected:
    SignedInSync() : SavedGameSyncTest({.withCloudSave = false}) {}
};

TEST_F(SignedInSync, ARecordSavedLoadsBackAndAnEmptySlotLoadsAsNoRecord) {
    Load();
    ASSERT_TRUE(kit.RunUntil([&] { return !loads.empty(); }));
    EXPECT_TRUE(loads[0].isSuccessful);
    // Success without a record is what tells an empty slot from a failed load.
    EXPECT_FALSE(loads[0].record);

    Save(RECORD);
    ASSERT_TRUE(kit.RunUntil([&] { return !saves.empty(); }));
    EXPECT_TRUE(saves[0].isSuccessful);
    EXPECT_EQ(saves[0].record, RECORD);

    Load();
    // The second load must be reported before the slot is emptied, or it might find the slot
    // already empty.
    ASSERT_TRUE(kit.RunUntil([&] { return loads.size() == 2; }));
    // A slot holding zero bytes is an empty slot too.
    WriteSlot({});
    Load();
    ASSERT_TRUE(kit.RunUntil([&] { return loads.size() == 3; }));
    EXPECT_EQ(loads[1].record, RECORD);
    EXPECT_TRUE(loads[2].isSuccessful);
    EXPECT_FALSE(loads[2].record);

    // A few more frames would bring out a second report of the same call.
    kit.engine->RunFrames(5);
    EXPECT_EQ(saves.size(), 1u);
    EXPECT_EQ(loads.size(), 3u);
    for (const auto& report : loads)
        EXPECT_TRUE(report.onMainThread);
}

TEST_F(SignedInSync, NoRecordFailsAtOnceWithoutReachingTheSlot) {
    // The short limit lets the 200 ms run below pass well beyond it, so a time-out still armed for
    // the refused save would show as a second report.
    sync.Timeout = 50;
    Save(std::nullopt);
    ASSERT_EQ(saves.size(), 1u);  // before Save returned
    EXPECT_FALSE(saves[0].isSuccessful);
    EXPECT_FALSE(saves[0].record);
    kit.RunFor(std::chrono::milliseconds(200));
    EXPECT_EQ(saves.size(), 1u);
    EXPECT_FALSE(kit.services->Folder().ReadSlot(PlatformSavedGameSync::SAVED_GAME_NAME));
}

TEST_F(SignedInSync, BytesThatAreNoCloudRecordFailTheLoadOnce) {
    const std::vector<uint8_t> valid = ByteArrayUtils::ObjectToByteArray(RECORD);
    // Well-formed bytes of a different class, to show that the class is checked as well as the
    // format.
    const NrbfClassDescription other{
        "OtherRecord", "Elsewhere", {{"name", NrbfMemberType::String}}};
    const std::vector<NrbfValue> otherValues{std::optional<std::string>("x")};
    // The device name's length prefix made to claim 2 GB.
    const std::string name = *RECORD.lastSaveDeviceName;
    const auto at = std::search(valid.begin(), valid.end(), name.begin(), name.end());
    ASSERT_NE(at, valid.end());
    // The name has 13 bytes, so its length fits the single byte just before it, which is left out
    // here in favour of a five-byte length. The five bytes carry seven bits each, lowest first:
    // four times 0x7F and then 7 make 0x7FFFFFFF, or 2147483647.
    std::vector<uint8_t> hugeText(valid.begin(), at - 1);
    hugeText.insert(hugeText.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0x07});
    hugeText.insert(hugeText.end(), at, valid.end());
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"cut short", std::vector<uint8_t>(valid.begin(), valid.begin() + valid.size() / 2)},
        {"another class", WriteNrbfObject(other, otherValues)},
        {"a text claiming 2 GB", hugeText},
        {"the record and more",
         [&] {
             // One byte too many is enough to fail, so the record must fill the slot exactly.
             auto longer = valid;
             longer.push_back(0);
             return longer;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Emptied for each case, or the wait below would end at once on the previous report.
        loads.clear();
        WriteSlot(c.bytes);
        Load();
        ASSERT_TRUE(kit.RunUntil([&] { return !loads.empty(); }));
        EXPECT_FALSE(loads[0].isSuccessful);
        EXPECT_FALSE(loads[0].record);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Cloud record could not be read"));
        kit.engine->RunFrames(5);
        EXPECT_EQ(loads.size(), 1u);
    }
}

class NeverAnsweringSync : public SavedGameSyncTest {
  protected:
    NeverAnsweringSync()
        : SavedGameSyncTest({.mode = GameServicesMode::NeverAnswer, .withCloudSave = false}) {
        sync.Timeout = 80;
    }
};

TEST_F(NeverAnsweringSync, TheTimeOutReportsFailureOnTheMainThread) {
    Save(RECORD);
    Load();
    Load();
    ASSERT_TRUE(kit.RunUntil([&] { return saves.size() == 1 && loads.size() == 2; }));
    EXPECT_FALSE(saves[0].isSuccessful);
    // A failed save still hands back the record it was given.
    EXPECT_EQ(saves[0].record, RECORD);
    for (const auto& report : loads) {
        EXPECT_FALSE(report.isSuccessful);
        EXPECT_FALSE(report.record);
        EXPECT_TRUE(report.onMainThread);
    }
    EXPECT_TRUE(saves[0].onMainThread);
}

class SlowSync : public SavedGameSyncTest {
  protected:
    // Each answer takes far longer than the time-out, even on a busy machine.
    SlowSync()
        : SavedGameSyncTest(
              {.answerDelay = std::chrono::milliseconds(500), .withCloudSave = false}) {
        sync.Timeout = 50;
    }
};

TEST_F(SlowSync, AnAnswerAfterTheTimeOutIsReportedToo) {
    Save(RECORD);
    ASSERT_TRUE(kit.RunUntil([&] { return saves.size() == 2; }));
    EXPECT_FALSE(saves[0].isSuccessful);  // the time-out
    EXPECT_TRUE(saves[1].isSuccessful);   // then the real outcome
    EXPECT_EQ(saves[1].record, RECORD);

    // The late save did reach the slot, so this load has a record to find.
    Load();
    ASSERT_TRUE(kit.RunUntil([&] { return loads.size() == 2; }));
    EXPECT_FALSE(loads[0].isSuccessful);
    EXPECT_TRUE(loads[1].isSuccessful);
    EXPECT_EQ(loads[1].record, RECORD);
}

}  // namespace
}  // namespace tollavex
