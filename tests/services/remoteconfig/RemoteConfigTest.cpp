#include "services/remoteconfig/RemoteConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/remoteconfig/RemoteConfigTestScene.h"

namespace tollavex::remote_config_test {
namespace {

class RemoteConfigTest : public RemoteConfigSceneTest {};

TEST_F(RemoteConfigTest, EveryFetchReachesEachListenerRegistrationAndTheCache) {
    Answer(R"({"appVersion": 57, "motd": "Welcome"})");
    RemoteConfig& remoteConfig = Start(ConfigAddress(), 10, 200);
    // Shared with the listener, which may still hear a fetch while the engine winds down.
    auto heard = std::make_shared<std::vector<int>>();
    std::vector<int>& versions = *heard;
    auto listener =
        std::make_shared<const std::function<void(const std::optional<RuntimeConfig>&)>>(
            [heard](const std::optional<RuntimeConfig>& config) {
                heard->push_back(config ? config->GetInt(RemoteConfig::APP_VERSION_KEY) : -1);
            });
    remoteConfig.AddListener(listener);
    remoteConfig.AddListener(listener);

    ASSERT_TRUE(StepUntil([&] { return versions.size() >= 2; }));
    EXPECT_EQ(versions, (std::vector<int>{57, 57})) << "added twice, called twice";
    ASSERT_TRUE(remoteConfig.CurrentConfig());
    EXPECT_EQ(remoteConfig.CurrentConfig()->Origin(), ConfigOrigin::Remote);
    EXPECT_EQ(remoteConfig.CurrentConfig()->GetString("motd"), "Welcome");
    EXPECT_TRUE(remoteConfig.IsInitialized());
    EXPECT_TRUE(std::filesystem::exists(folder / "cache/cache.json"));

    remoteConfig.RemoveListener(listener);
    Answer(R"({"motd": "No version today"})");
    const auto fetchedZero = [&] { return std::count(versions.begin(), versions.end(), 0); };
    // A fetch already out may still bring the old answer; the next one brings the new.
    ASSERT_TRUE(StepUntil([&] { return fetchedZero() > 0; })) << "fetched again after 200 ms";
    EXPECT_EQ(fetchedZero(), 1) << "one registration left; a missing key reads 0";
    EXPECT_GE(server.CountOf("/config"), 2u);
}

TEST_F(RemoteConfigTest, OfflineNothingIsFetchedUntilTheFirstOnlineFrame) {
    Network::SimulateReachability(NetworkReachability::NotReachable);
    Answer(R"({"appVersion": 57})");
    RemoteConfig& remoteConfig = Start(ConfigAddress(), 1);
    ASSERT_TRUE(StepUntil([&] { return remoteConfig.IsInitialized(); })) << "after timeOutS";
    for (int frame = 0; frame < 30; ++frame)
        engine.Step();
    EXPECT_EQ(server.CountOf("/config"), 0u);
    EXPECT_FALSE(remoteConfig.CurrentConfig());

    Network::SimulateReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    engine.Step();
    EXPECT_TRUE(remoteConfig.service->IsFetching()) << "on the first frame online";
    ASSERT_TRUE(StepUntil([&] { return remoteConfig.CurrentConfig().has_value(); }));
    EXPECT_EQ(remoteConfig.CurrentConfig()->GetInt(RemoteConfig::APP_VERSION_KEY), 57);
}

TEST_F(RemoteConfigTest, AFetchThatNeverAnswersStillInitializesAfterTheTimeOut) {
    RemoteConfig& remoteConfig = Start(server.BaseAddress() + "/hang", 1);
    ASSERT_TRUE(StepUntil([&] { return remoteConfig.IsInitialized(); }));
    EXPECT_GE(engine.Time().time, 1.0);
    EXPECT_FALSE(remoteConfig.CurrentConfig());
    EXPECT_TRUE(remoteConfig.service->IsFetching());
    EXPECT_EQ(server.CountOf("/hang"), 1u) << "no second request while the first is out";
}

TEST_F(RemoteConfigTest, AFailedFetchHandsOutTheCachedAnswerOrTheDefaults) {
    struct Case {
        std::string name;
        std::string body;
        int status;
    };
    const std::vector<Case> cases = {
        {"too large", R"({"appVersion": 58, "pad": ")" + std::string(70000, 'x') + "\"}", 200},
        {"not JSON", "appVersion=58", 200},
        {"not an object", "[58]", 200},
        {"wrongly typed", R"({"appVersion": "58"})", 200},
        {"not whole", R"({"appVersion": 58.5})", 200},
        {"server error", R"({"appVersion": 58})", 500},
    };
    auto fetchOnce = [&](const std::string& cacheName) {
        RemoteConfig& remoteConfig = Start(ConfigAddress(), 10, 300000, cacheName);
        EXPECT_TRUE(StepUntil([&] { return remoteConfig.CurrentConfig().has_value(); }));
        RuntimeConfig config = remoteConfig.CurrentConfig().value_or(RuntimeConfig());
        engine.Destroy(remoteConfig.GetSceneObject());
        engine.Step();
        return config;
    };
    for (const Case& c : cases) {
        Answer(R"({"appVersion": 57})");
        fetchOnce(c.name);  // an earlier run got a good answer
        Answer(c.body, c.status);
        const RuntimeConfig cached = fetchOnce(c.name);
        EXPECT_EQ(cached.Origin(), ConfigOrigin::Cached) << c.name;
        EXPECT_EQ(cached.GetInt(RemoteConfig::APP_VERSION_KEY), 57) << c.name;
        const RuntimeConfig fresh = fetchOnce(c.name + " first run");
        EXPECT_EQ(fresh.Origin(), ConfigOrigin::Default) << c.name;
        EXPECT_EQ(fresh.GetInt(RemoteConfig::APP_VERSION_KEY), 0) << c.name;
    }
}

TEST_F(RemoteConfigTest, ALocalFileServesAsTheAddressAndNoAddressFetchesNothing) {
    const std::string path = folder / "remote.json";
    std::ofstream(path) << R"({"appVersion": 61})";
    RemoteConfig& fromFile = Start("file://" + path);
    ASSERT_TRUE(StepUntil([&] { return fromFile.CurrentConfig().has_value(); }));
    EXPECT_EQ(fromFile.CurrentConfig()->GetInt(RemoteConfig::APP_VERSION_KEY), 61);

    RemoteConfig* made = nullptr;
    {
        Engine::ActivationScope scope(engine);
        made = &engine.Scenes().GetKeptScene().CreateObject("Nowhere").AddComponent<RemoteConfig>();
    }
    RemoteConfig& nowhere = *made;
    nowhere.timeOutS = 1;
    nowhere.service = std::make_shared<RemoteConfigService>(
        RemoteConfigService::Options{.address = std::nullopt, .cacheFolder = folder / "none"});
    nowhere.Init();
    ASSERT_TRUE(StepUntil([&] { return nowhere.IsInitialized(); }));
    EXPECT_FALSE(nowhere.CurrentConfig()) << "the defaults hold";
}

}  // namespace
}  // namespace tollavex::remote_config_test
