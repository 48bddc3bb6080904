/*
 * Drives the cloud save manager inside a simulated game and checks how a record travels between
 * the cloud slot, the local record, the preferences and the data file. A test fills the slot first
 * if it needs one, waits until the kit is ready, then steps frames through FirstStart until the
 * first cloud sync has ended, well or badly. Later saves and loads are set off by focus changes or
 * by the timers. Work ends some frames after it is asked for, so the tests step until a result
 * shows.
 */
#include "cloud/SavedGameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "cloud/CloudSavedData.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/Log.h"
#include "platform/files/AtomicFile.h"
#include "storage/ByteArrayUtils.h"
#include "support/GameServicesTestKit.h"

namespace tollavex {
namespace {

using test::GameServicesTestKit;

constexpr const char* KEY = SavedGameManager::SHOULD_APPLY_CLOUD_SAVE_TO_LOCAL_ON_AWAKE;
// The quarter second is exact in a double, so the time can be compared for equality after its trip
// through the slot.
const CloudSavedData EARLIER{"Old Phone", 63800000000.25};

void WriteSlot(GameServicesTestKit& kit, const std::vector<uint8_t>& bytes) {
    kit.services->Folder().WriteSlot(PlatformSavedGameSync::SAVED_GAME_NAME, bytes);
}

std::optional<CloudSavedData> ReadSlot(GameServicesTestKit& kit) {
    const auto bytes = kit.services->Folder().ReadSlot(PlatformSavedGameSync::SAVED_GAME_NAME);
    return bytes ? ByteArrayUtils::ByteArrayToObject<CloudSavedData>(*bytes) : std::nullopt;
}

// The saved record as the data file on disk holds it.
nlohmann::json SavedFile(GameServicesTestKit& kit) {
    // No file yet gives an empty object, so callers can ask for a value with a default from the
    // first frame on.
    const auto text = AtomicFile::ReadIfExists(kit.dataFolder / "savedData");
    return text ? nlohmann::json::parse(*text) : nlohmann::json::object();
}

// The first start of an install: the overlay is up from the first load's start until its end.
struct FirstStart {
    explicit FirstStart(GameServicesTestKit& kit) : kit(kit) {}

    bool Run() {
        return kit.RunUntil([this] {
            // The overlay is down again by the end of the sync, so its state is sampled whenever
            // the condition is tested and kept once seen.
            overlaySeen = overlaySeen || kit.overlay->ActiveSelf();
            return kit.cloud->IsFirstCloudSyncCompleted();
        });
    }

    GameServicesTestKit& kit;
    bool overlaySeen = false;
};

TEST(SavedGameManager, AFirstStartSignedInAppliesTheCloudRecordOnceAndArmsOnePairOfTimers) {
    // Answers slow enough for the overlay to show.
    GameServicesTestKit kit({.answerDelay = std::chrono::milliseconds(150)});
    WriteSlot(kit, ByteArrayUtils::ObjectToByteArray(EARLIER));
    ASSERT_TRUE(kit.WaitUntilReady());
    FirstStart start(kit);
    ASSERT_TRUE(start.Run());

    EXPECT_TRUE(start.overlaySeen);
    EXPECT_FALSE(kit.overlay->ActiveSelf());
    EXPECT_EQ(kit.cloud->LastCloudSavedData(), EARLIER);
    EXPECT_EQ(kit.data->SavedData().LastSaveTimeS(), EARLIER.lastSaveTimeS);
    EXPECT_EQ(kit.data->SavedData().LastSaveDeviceName(), EARLIER.lastSaveDeviceName);
    // The fallback of 1 keeps a missing key from passing as 0.
    EXPECT_EQ(kit.preferences.GetInt(KEY, 1), 0);
    ASSERT_TRUE(kit.RunUntil([&] {
        // The fallback is a JSON null and not a string, because a stored null name would make
        // value() throw when asked for a string.
        return SavedFile(kit).value("lastSaveDeviceName", nlohmann::json()) == "Old Phone";
    }));
    EXPECT_TRUE(kit.cloud->IsSavingAutomatically());
    EXPECT_TRUE(kit.cloud->IsLoadingAutomatically());

    // Every focus change runs the first load again; the timers already running stay alone.
    LogCapture log;
    // The capture starts after the first load has ended, so that load's messages are not among
    // those counted.
    for (bool focus : {false, true, false, true})
        kit.engine->SetApplicationFocus(focus);
    const auto count = [&log](std::initializer_list<const char*> messages) {
        const auto entries = log.Entries();
        return std::count_if(entries.begin(), entries.end(), [&](const LogEntry& entry) {
            return std::find(messages.begin(), messages.end(), entry.message) != messages.end();
        });
    };
    ASSERT_TRUE(kit.RunUntil([&] {
        // Each of the four focus changes loads, and each of the two losses of focus saves as well.
        // A save counts whichever way it ends, since only the number started matters here.
        return count({"Cloud load successful"}) == 4 &&
               count({"Cloud save successful", "Cloud save failed"}) == 2;
    }));
    EXPECT_EQ(kit.cloud->delayer->GetDelaysCount(), 2);
    EXPECT_FALSE(kit.overlay->ActiveSelf());
}

TEST(SavedGameManager, AFirstStartSignedOutHidesTheOverlayAtTheTimeOutAndKeepsTheKey) {
    LogCapture log;
    GameServicesTestKit kit({.mode = GameServicesMode::SignedOut, .syncTimeoutMs = 300});
    ASSERT_TRUE(kit.WaitUntilReady());
    FirstStart start(kit);
    ASSERT_TRUE(start.Run());
    EXPECT_TRUE(start.overlaySeen);
    EXPECT_FALSE(kit.overlay->ActiveSelf());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cloud load failed"));
    // A failed load leaves the key unwritten and starts neither timer, unlike a load from an empty
    // slot, which counts as a success.
    EXPECT_FALSE(kit.preferences.HasKey(KEY));
    EXPECT_FALSE(kit.cloud->IsSavingAutomatically());
    EXPECT_FALSE(kit.cloud->IsLoadingAutomatically());

    // Losing focus still writes the local record first; the cloud save times out.
    kit.engine->SetApplicationFocus(false);
    ASSERT_TRUE(kit.RunUntil([&] { return log.Contains(LogLevel::Warning, "Cloud save failed"); }));
    EXPECT_GT(SavedFile(kit).value("lastSaveTimeS", 0.0), 0.0);
}

TEST(SavedGameManager, SlotBytesThatDoNotDecodeAreAFailedLoadAndNothingIsApplied) {
    GameServicesTestKit kit({});
    WriteSlot(kit, {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
    ASSERT_TRUE(kit.WaitUntilReady());
    FirstStart start(kit);
    ASSERT_TRUE(start.Run());
    EXPECT_FALSE(kit.cloud->HasLoadedSuccessfully());
    EXPECT_FALSE(kit.preferences.HasKey(KEY));
    EXPECT_EQ(kit.data->SavedData().LastSaveTimeS(), 0);
    // The slot keeps its bytes until a save replaces them.
    EXPECT_EQ(kit.services->Folder().ReadSlot(PlatformSavedGameSync::SAVED_GAME_NAME)->size(), 10u);
}

TEST(SavedGameManager, ARecordNotToBeTrustedIsNotApplied) {
    struct Case {
        const char* name;
        CloudSavedData record;
        bool applied;
    };
    // The length limit counts characters, not bytes: 255 letters and one é make 256 characters but
    // 257 bytes in UTF-8, and that name is accepted.
    const Case cases[] = {
        {"time not a number", {"Phone", std::numeric_limits<double>::quiet_NaN()}, false},
        {"time infinite", {"Phone", std::numeric_limits<double>::infinity()}, false},
        {"name of 257 characters", {std::string(257, 'n'), 1.0}, false},
        {"name of 256 characters", {std::string(255, 'n') + "é", 1.0}, true},
        {"no name", {std::nullopt, 2.0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameServicesTestKit kit({});
        WriteSlot(kit, ByteArrayUtils::ObjectToByteArray(c.record));
        ASSERT_TRUE(kit.WaitUntilReady());
        ASSERT_TRUE(FirstStart(kit).Run());
        // The load itself succeeds in all five cases, as the bytes decode. A record is refused
        // only when it is to be applied.
        EXPECT_TRUE(kit.cloud->HasLoadedSuccessfully());
        // A refused record leaves the local time at its fresh value of 0, so the finite times 1
        // and 2 tell the outcomes apart. NaN compares unequal to everything, so that case comes
        // out false as well.
        EXPECT_EQ(kit.data->SavedData().LastSaveTimeS() == c.record.lastSaveTimeS, c.applied);
        EXPECT_EQ(kit.cloud->ApplyCloudSaveToLocal(), c.applied);
    }
}

TEST(SavedGameManager, APeriodicSaveStampsTheRecordWritesItAndCommitsTheSameValues) {
    GameServicesTestKit kit({});
    // Shortened before the first load ends, because that is when the timers start.
    kit.cloud->deltaSaveTimeS = 0.5f;
    ASSERT_TRUE(kit.WaitUntilReady());
    ASSERT_TRUE(FirstStart(kit).Run());
    // An empty slot loads as success: the key goes to 0 and the timers start.
    EXPECT_EQ(kit.preferences.GetInt(KEY, 1), 0);
    // The slot started empty and focus does not change here, so whatever appears in it came from
    // the save timer.
    ASSERT_TRUE(kit.RunUntil([&] { return ReadSlot(kit).has_value(); }));

    const CloudSavedData committed = *ReadSlot(kit);
    EXPECT_EQ(committed.lastSaveDeviceName, DeviceInfo::DeviceModel());
    EXPECT_EQ(committed.lastSaveTimeS, kit.data->SavedData().LastSaveTimeS());
    EXPECT_GT(committed.lastSaveTimeS, 6.0e10);  // seconds since year 1: some time this century
    ASSERT_TRUE(kit.RunUntil(
        [&] { return SavedFile(kit).value("lastSaveTimeS", 0.0) == committed.lastSaveTimeS; }));
}

TEST(SavedGameManager, TwoInstallsSharingAServicesFolderShareTheSlot) {
    // Declared outside the block so that the slot outlives the laptop's kit.
    test::TemporaryFolder cloud;
    CloudSavedData first;
    {
        GameServicesTestKit laptop({.sharedFolder = cloud.Path()});
        ASSERT_TRUE(laptop.WaitUntilReady());
        ASSERT_TRUE(FirstStart(laptop).Run());
        // Losing focus saves at once, without waiting for the timer.
        laptop.engine->SetApplicationFocus(false);
        ASSERT_TRUE(laptop.RunUntil([&] { return ReadSlot(laptop).has_value(); }));
        first = *ReadSlot(laptop);
    }
    // A new install on another machine, signed in to the same folder.
    GameServicesTestKit desktop({.storedPlayer = std::nullopt, .sharedFolder = cloud.Path()});
    ASSERT_TRUE(desktop.WaitUntilReady());
    ASSERT_TRUE(FirstStart(desktop).Run());
    EXPECT_EQ(desktop.data->SavedData().LastSaveTimeS(), first.lastSaveTimeS);
    EXPECT_EQ(desktop.data->SavedData().LastSaveDeviceName(), first.lastSaveDeviceName);
}

}  // namespace
}  // namespace tollavex
