#include "storage/ids/IdGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "storage/ids/IdGeneratorComponent.h"

namespace tollavex {
namespace {

std::int64_t fakeNowMs = 0;
std::int64_t FakeClock() {
    return fakeNowMs;
}

class IdGeneratorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fakeNowMs = 1'700'000'000'000;
        IdGenerator::SetClockSource(&FakeClock);
    }
    void TearDown() override { IdGenerator::SetClockSource(nullptr); }
};

TEST_F(IdGeneratorTest, IdsWithinOneMillisecondDifferByOne) {
    const std::int64_t first = IdGenerator::GenerateUniqueId();
    const std::int64_t second = IdGenerator::GenerateUniqueId();
    EXPECT_EQ(second, first + 1);

    // The counter keeps running: the next millisecond gives the time step plus one more.
    fakeNowMs += 1;
    EXPECT_EQ(IdGenerator::GenerateUniqueId(), second + 2);
}

TEST_F(IdGeneratorTest, IdIsTimePlusDeviceHashPlusCounter) {
    const std::int64_t deviceHash = IdGenerator::HashOfMacAddress(IdGenerator::GetMacAddress());
    const std::int64_t first = IdGenerator::GenerateUniqueId();
    const std::int64_t counter = first - fakeNowMs - deviceHash;
    EXPECT_GE(counter, 0);
    EXPECT_LT(counter, 1'000'000);  // ids made so far in this run

    // Wraps instead of overflowing at the end of the range.
    fakeNowMs = INT64_MAX;
    const std::int64_t wrapped = IdGenerator::GenerateUniqueId();
    EXPECT_EQ(static_cast<std::uint64_t>(wrapped), static_cast<std::uint64_t>(INT64_MAX) +
                                                       static_cast<std::uint64_t>(deviceHash) +
                                                       static_cast<std::uint64_t>(counter + 1));
}

TEST(IdGeneratorMacAddressTest, FirstInterfaceGivesTheText) {
    using Interfaces = std::vector<IdGenerator::HardwareAddress>;
    struct Case {
        const char* name;
        Interfaces interfaces;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases{
        {"no interface", {}, std::nullopt},
        {"uppercase hex without separators",
         {{0x0a, 0x1b, 0xc2, 0x03, 0xfe, 0x90}},
         "0A1BC203FE90"},
        {"only the first interface counts",
         {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x0a, 0x1b, 0xc2, 0x03, 0xfe, 0x90}},
         ""},
        {"an interface without an address", {{}, {0x0a, 0x1b}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IdGenerator::MacAddressOf(c.interfaces), c.expected);
    }
}

TEST(IdGeneratorMacAddressTest, SystemAddressIsUppercaseHex) {
    const std::optional<std::string> address = IdGenerator::GetMacAddress();
    if (!address)
        return;
    EXPECT_EQ(address->size() % 2, 0u);
    EXPECT_EQ(address->find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

TEST(IdGeneratorMacAddressTest, HashIsSignedFnv1aOfTheText) {
    struct Case {
        std::optional<std::string> text;
        std::int64_t expected;
    };
    // Published FNV-1a 32 values; all above INT32_MAX, so they widen to negative numbers.
    const std::vector<Case> cases{
        {std::nullopt, 0},
        {"", static_cast<std::int32_t>(0x811C9DC5u)},
        {"a", static_cast<std::int32_t>(0xE40C292Cu)},
        {"foobar", static_cast<std::int32_t>(0xBF9CF968u)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(none)"));
        EXPECT_EQ(IdGenerator::HashOfMacAddress(c.text), c.expected);
    }
}

TEST_F(IdGeneratorTest, ComponentKeepsAGivenIdAndGeneratesAMissingOne) {
    Engine engine(EngineOptions{.fixedDeltaTime = 0.02});
    Scene& scene = engine.Scenes().GetKeptScene();
    IdGeneratorComponent* fresh = nullptr;
    IdGeneratorComponent* given = nullptr;
    {
        Engine::ActivationScope scope(engine);
        fresh = &scene.CreateObject("Fresh").AddComponent<IdGeneratorComponent>();
        given = &scene.CreateObject("Given").AddComponent<IdGeneratorComponent>();
        given->id = 42;
        EXPECT_EQ(fresh->id, 0);  // not awake yet
    }
    EXPECT_GT(fresh->id, 0);
    EXPECT_EQ(given->id, 42);
    EXPECT_EQ(given->GetId(), 42);

    // A cleared id is replaced on the next frame, and at once when read.
    const std::int64_t first = fresh->id;
    fresh->id = 0;
    engine.Step();
    EXPECT_GT(fresh->id, first);
    given->id = -1;
    const std::int64_t read = given->GetId();
    EXPECT_GT(read, 0);
    EXPECT_EQ(given->id, read);
}

}  // namespace
}  // namespace tollavex
