#include "services/review/ReviewManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/data/DataController.h"
#include "core/singleton/Singleton.h"
#include "core/singleton/SingletonEntry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/AppPaths.h"
#include "platform/services/StoreReview.h"
#include "services/review/AppUtilsManager.h"
#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

class ReviewManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Singleton::Clear();
        previousDataPath = AppPaths::PersistentDataPath();
        AppPaths::SetPersistentDataPath(dataFolder.Path());
        Engine::ActivationScope scope(engine);
        Scene& kept = engine.Scenes().GetKeptScene();
        SceneObject& dataObject = kept.CreateObject("DataController");
        data = &dataObject.AddComponent<DataController>();
        dataObject.AddComponent<SingletonEntry>().entry = *data;
        SceneObject& utilsObject = kept.CreateObject("AppUtilsManager");
        appUtils = &utilsObject.AddComponent<AppUtilsManager>();
        utilsObject.AddComponent<SingletonEntry>().entry = *appUtils;
        appUtils->storeLink = "https://store.example.invalid/app";
        appUtils->openUrl = [this](const std::string& url) { opened.push_back(url); };
        appUtils->reviewManager = store;
    }
    void TearDown() override {
        Singleton::Clear();
        AppPaths::SetPersistentDataPath(previousDataPath);
    }

    void SetCounts(int cards, int teams, int lastCards, int lastTeams) {
        SavedData& saved = data->SavedData();
        saved.customizedCards = std::vector<CustomizedCard>(static_cast<size_t>(cards));
        saved.customizedTeams = std::vector<CustomizedTeam>(static_cast<size_t>(teams));
        saved.lastShownReviewCardCount = lastCards;
        saved.lastShownReviewTeamCount = lastTeams;
    }

    test::TemporaryFolder dataFolder;
    std::string previousDataPath;
    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    DataController* data = nullptr;
    AppUtilsManager* appUtils = nullptr;
    std::shared_ptr<StoreReview> store = std::make_shared<StoreReview>();
    std::vector<std::string> opened;
};

TEST_F(ReviewManagerTest, AsksOnTheFirstCardAndThenOncePerMultipleOfThree) {
    struct Case {
        int cards, teams, lastCards, lastTeams;
        bool asked;
        int newLastCards, newLastTeams;
    };
    const Case cases[] = {
        {1, 0, 0, 0, true, 1, 0},   // the first card
        {1, 0, 1, 0, true, 1, 0},   // an edit of that one card asks again
        {2, 0, 1, 0, false, 1, 0},  // two cards: not a multiple of three
        {3, 0, 1, 0, true, 3, 0},   // from 2 to 3 cards
        {3, 0, 3, 0, false, 3, 0},  // back at 3 after a delete: 3 is not above 3
        {4, 3, 3, 0, true, 3, 3},   // the cards rule fails, the teams rule holds
        {0, 0, 0, 0, false, 0, 0},  // nothing saved
    };
    for (const Case& c : cases) {
        SetCounts(c.cards, c.teams, c.lastCards, c.lastTeams);
        const int requestsBefore = store->RequestCount();
        EXPECT_EQ(ReviewManager::ShowReview(), c.asked)
            << c.cards << " cards, " << c.teams << " teams";
        EXPECT_EQ(data->SavedData().lastShownReviewCardCount, c.newLastCards);
        EXPECT_EQ(data->SavedData().lastShownReviewTeamCount, c.newLastTeams);
        engine.RunFrames(2);
        EXPECT_EQ(store->RequestCount() - requestsBefore, c.asked ? 1 : 0);
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(ReviewManagerTest, AStoreThatCannotPrepareTheReviewOpensTheStorePage) {
    store->requestError = 3;
    SetCounts(1, 0, 0, 0);
    ASSERT_TRUE(ReviewManager::ShowReview());
    engine.RunFrames(2);
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.invalid/app"});
    EXPECT_EQ(store->LaunchCount(), 0);

    // A failed launch is ignored: the flow passes no fallback.
    opened.clear();
    store->requestError = 0;
    store->launchError = 5;
    SetCounts(1, 0, 0, 0);
    ASSERT_TRUE(ReviewManager::ShowReview());
    engine.RunFrames(2);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(store->LaunchCount(), 1);
}

}  // namespace
}  // namespace tollavex
