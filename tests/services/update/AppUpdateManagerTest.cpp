#include "services/update/AppUpdateManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/Log.h"
#include "platform/ui/widgets/Button.h"
#include "services/remoteconfig/RemoteConfigTestScene.h"
#include "services/review/AppUtilsManager.h"
#include "services/update/AppUpdatePopUp.h"

namespace tollavex::remote_config_test {
namespace {

// The update manager and its pop-up as the main scene builds them, with a store opener that
// only records.
class AppUpdateManagerTest : public RemoteConfigSceneTest {
  protected:
    void SetUp() override {
        RemoteConfigSceneTest::SetUp();
        previousVersion = DeviceInfo::InstalledVersion();
        Engine::ActivationScope scope(engine);
        Scene& kept = engine.Scenes().GetKeptScene();
        appUtils = &kept.CreateObject("AppUtilsManager").AddComponent<AppUtilsManager>();
        appUtils->storeLink = "https://store.example.invalid/apps/tollavex";
        appUtils->openUrl = [this](const std::string& url) { opened.push_back(url); };
        Singleton::Add("AppUtilsManager", *appUtils);
        manager = &kept.CreateObject("AppUpdateManager").AddComponent<AppUpdateManager>();
        Singleton::Add("AppUpdateManager", *manager);
        AppUpdatePopUp::Build(kept, *manager, &manager->GetTransform());
    }
    void TearDown() override {
        DeviceInfo::SetInstalledVersion(previousVersion);
        RemoteConfigSceneTest::TearDown();
    }

    bool PopUpShown() const { return manager->appUpdatePopUp->ActiveSelf(); }
    Button& Control(const char* name) {
        return *manager->appUpdatePopUp->GetTransform()
                    .Find(std::string("Panel/") + name)
                    ->GetSceneObject()
                    .GetComponent<Button>();
    }

    std::string previousVersion;
    AppUtilsManager* appUtils = nullptr;
    AppUpdateManager* manager = nullptr;
    std::vector<std::string> opened;
};

TEST_F(AppUpdateManagerTest, ShowsThePopUpOnlyForANewerVersion) {
    struct Case {
        const char* installed;
        std::optional<std::string> answer;
        bool shown;
    };
    const Case cases[] = {
        {"56", R"({"appVersion": 57})", true},
        {"57", R"({"appVersion": 57})", false},
        {"58", R"({"appVersion": 57})", false},
        {"56", R"({"motd": "hello"})", false},  // a missing key counts as 0
        {"56", std::nullopt, false},            // no configuration yet
        {"1.0.0", R"({"appVersion": 57})", false},
    };
    for (const Case& c : cases) {
        DeviceInfo::SetInstalledVersion(c.installed);
        manager->OnCloseClicked();
        std::optional<RuntimeConfig> config;
        if (c.answer)
            config = RuntimeConfig(nlohmann::json::parse(*c.answer), ConfigOrigin::Remote);
        manager->OnRemoteConfigReceived(config);
        EXPECT_EQ(PopUpShown(), c.shown) << c.installed << " against " << c.answer.value_or("none");
    }
}

TEST_F(AppUpdateManagerTest, AFetchedNewerVersionBringsUpThePopUpWhoseControlsWork) {
    DeviceInfo::SetInstalledVersion("56");
    const std::string path = folder / "remote.json";
    std::ofstream(path) << R"({"appVersion": 57})";
    RemoteConfig& remoteConfig = Start("file://" + path, 10, 200);
    Singleton::Add("RemoteConfig", remoteConfig);
    // The copy a reloaded main scene brings, which loses its registration.
    AppUpdateManager* copy = nullptr;
    {
        Engine::ActivationScope scope(engine);
        Scene& kept = engine.Scenes().GetKeptScene();
        copy = &kept.CreateObject("AppUpdateManager").AddComponent<AppUpdateManager>();
        AppUpdatePopUp::Build(kept, *copy, &copy->GetTransform());
    }

    ASSERT_TRUE(StepUntil([&] { return PopUpShown(); }));
    EXPECT_FALSE(copy->appUpdatePopUp->ActiveSelf()) << "only the kept manager shows its pop-up";
    Control("UpdateButton").Click();
    EXPECT_EQ(opened, std::vector<std::string>{appUtils->storeLink});
    EXPECT_TRUE(PopUpShown()) << "opening the store leaves the pop-up up";
    Control("CloseButton").Click();
    EXPECT_FALSE(PopUpShown());

    ASSERT_TRUE(StepUntil([&] { return PopUpShown(); })) << "the next fetch offers it again";
}

}  // namespace
}  // namespace tollavex::remote_config_test
