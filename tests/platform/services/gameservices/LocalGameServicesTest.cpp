#include "platform/services/gameservices/LocalGameServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/GameServicesTestKit.h"
#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

using Status = SavedGameRequestStatus;

GameServicesDefinitions Definitions() {
    GameServicesDefinitions definitions;
    definitions.achievements = {{"first", "First", "The first one."}};
    definitions.leaderboards = {{"board", "Board"}};
    return definitions;
}

// The local services on an engine, whose frames hand the answers to the main thread.
class LocalGameServicesTest : public ::testing::Test {
  protected:
    std::unique_ptr<LocalGameServices> Make(GameServicesMode mode = GameServicesMode::Normal) {
        LocalGameServicesOptions options;
        options.folder = folder.Path();
        options.mode = mode;
        options.definitions = Definitions();
        options.answerDelay = std::chrono::milliseconds(0);
        auto services = std::make_unique<LocalGameServices>(std::move(options));
        services->SetScreens(screens);
        return services;
    }
    bool RunUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < end) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    // Runs frames until the request's answer came back; none when it never does (briefly).
    std::optional<bool> Answer(const std::function<void(GameServices::Answer)>& request,
                               std::chrono::milliseconds patience = std::chrono::seconds(20)) {
        std::optional<bool> answer;
        std::optional<bool> onMainThread;
        request([&](bool outcome) {
            answer = outcome;
            onMainThread = std::this_thread::get_id() == mainThread;
        });
        const auto end = std::chrono::steady_clock::now() + patience;
        while (!answer && std::chrono::steady_clock::now() < end) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (answer) {
            EXPECT_EQ(onMainThread, true);
        }
        return answer;
    }

    test::TemporaryFolder folder;
    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60}};
    std::thread::id mainThread = std::this_thread::get_id();
    std::shared_ptr<test::RecordingScreens> screens = std::make_shared<test::RecordingScreens>();
};

TEST_F(LocalGameServicesTest, SignInOutcomes) {
    struct Case {
        const char* name;
        GameServicesMode mode;
        std::optional<std::string> stored;
        SignInMode signIn;
        std::optional<std::string> typed;  // the answer to the question, if asked
        bool signedIn;
        int questions;
        std::string userName;  // also the player stored afterwards, when not empty
    };
    const Case cases[] = {
        {"automatic, a player stored", GameServicesMode::Normal, "Ann", SignInMode::Automatic,
         std::nullopt, true, 0, "Ann"},
        {"automatic, nobody stored", GameServicesMode::Normal, std::nullopt, SignInMode::Automatic,
         "Bo", false, 0, ""},
        {"interactive, a player stored", GameServicesMode::Normal, "Ann", SignInMode::Interactive,
         "Bo", true, 0, "Ann"},
        {"interactive, a name typed", GameServicesMode::Normal, std::nullopt,
         SignInMode::Interactive, "  Bo  ", true, 1, "Bo"},
        {"interactive, declined", GameServicesMode::Normal, std::nullopt, SignInMode::Interactive,
         std::nullopt, false, 1, ""},
        {"interactive, a name too long", GameServicesMode::Normal, std::nullopt,
         SignInMode::Interactive, std::string(25, 'x'), false, 1, ""},
        {"signed-out switch", GameServicesMode::SignedOut, "Ann", SignInMode::Interactive, "Bo",
         false, 0, ""},
        {"fail switch: sign-in still works", GameServicesMode::Fail, "Ann", SignInMode::Automatic,
         std::nullopt, true, 0, "Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder / "player.json");
        if (c.stored)
            GameServicesFolder(folder.Path()).StorePlayer(*c.stored);
        screens->questions = 0;
        screens->playerName = c.typed;
        auto services = Make(c.mode);
        EXPECT_EQ(Answer([&](auto answer) { services->Authenticate(c.signIn, answer); }),
                  c.signedIn);
        EXPECT_EQ(services->IsAuthenticated(), c.signedIn);
        EXPECT_EQ(services->UserName(), c.userName);
        EXPECT_EQ(screens->questions, c.questions);
        if (!c.userName.empty()) {
            EXPECT_EQ(GameServicesFolder(folder.Path()).LoadPlayer(), c.userName);
        }
    }
}

TEST_F(LocalGameServicesTest, SignInsWhileTheQuestionIsOpenShareIt) {
    auto services = Make();
    screens->holdAnswer = true;
    screens->playerName = "Cy";
    std::vector<bool> answers;
    for (int i = 0; i < 3; ++i)
        services->Authenticate(SignInMode::Interactive,
                               [&](bool outcome) { answers.push_back(outcome); });
    ASSERT_TRUE(RunUntil([&] { return screens->questions == 1; }));
    engine.RunFrames(5);
    EXPECT_EQ(screens->questions, 1);
    screens->Answer();
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(GameServicesFolder(folder.Path()).LoadPlayer(), "Cy");
}

TEST_F(LocalGameServicesTest, RequestsNeedAPlayerAndKnownIdsAndFollowTheSwitches) {
    GameServicesFolder(folder.Path()).StorePlayer("Ann");
    struct Case {
        const char* name;
        GameServicesMode mode;
        bool signIn;
        std::optional<std::string> achievement;
        std::optional<bool> progressAnswer;  // none: never answered
        std::optional<bool> scoreAnswer;     // for a known board
    };
    const Case cases[] = {
        {"normal", GameServicesMode::Normal, true, "first", true, true},
        {"not signed in", GameServicesMode::Normal, false, "first", false, false},
        {"unknown id", GameServicesMode::Normal, true, "unknown", false, true},
        {"no id", GameServicesMode::Normal, true, std::nullopt, false, true},
        {"fail switch", GameServicesMode::Fail, true, "first", false, false},
        {"never-answer switch", GameServicesMode::NeverAnswer, true, "first", std::nullopt,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto services = Make(c.mode);
        if (c.signIn) {
            ASSERT_EQ(Answer([&](auto a) { services->Authenticate(SignInMode::Automatic, a); }),
                      true);
        }
        const auto patience =
            c.progressAnswer ? std::chrono::milliseconds(20000) : std::chrono::milliseconds(200);
        EXPECT_EQ(Answer([&](auto a) { services->ReportProgress(c.achievement, 50, a); }, patience),
                  c.progressAnswer);
        EXPECT_EQ(
            Answer([&](auto a) { services->ReportScore(10, std::string("board"), a); }, patience),
            c.scoreAnswer);
    }
    // The highest progress reported is kept.
    auto services = Make();
    ASSERT_EQ(Answer([&](auto a) { services->Authenticate(SignInMode::Automatic, a); }), true);
    ASSERT_EQ(Answer([&](auto a) { services->ReportProgress("first", 30, a); }), true);
    EXPECT_EQ(GameServicesFolder(folder.Path()).LoadAchievements().at("first"), 50);
}

TEST_F(LocalGameServicesTest, ACommitClosesItsHandleAndInstallsSharingTheFolderSeeIt) {
    GameServicesFolder(folder.Path()).StorePlayer("Ann");
    auto laptop = Make();
    auto desktop = Make();
    for (auto* services : {laptop.get(), desktop.get()})
        ASSERT_EQ(Answer([&](auto a) { services->Authenticate(SignInMode::Automatic, a); }), true);

    // Saved-game answers come on the service's thread.
    struct Opened {
        Status status;
        std::shared_ptr<SavedGameMetadata> handle;
    };
    const auto open = [&](LocalGameServices& services) {
        std::promise<Opened> answer;
        services.OpenWithAutomaticConflictResolution(
            "saved_game", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseOriginal,
            [&](Status status, std::shared_ptr<SavedGameMetadata> handle) {
                answer.set_value({status, std::move(handle)});
            });
        return answer.get_future().get();
    };
    const auto commit = [&](LocalGameServices& services, std::shared_ptr<SavedGameMetadata> handle,
                            std::vector<uint8_t> bytes) {
        std::promise<Opened> answer;
        services.CommitUpdate(handle, {}, std::move(bytes),
                              [&](Status status, std::shared_ptr<SavedGameMetadata> committed) {
                                  answer.set_value({status, std::move(committed)});
                              });
        return answer.get_future().get();
    };
    const auto read = [&](LocalGameServices& services, std::shared_ptr<SavedGameMetadata> handle) {
        std::promise<std::pair<Status, std::vector<uint8_t>>> answer;
        services.ReadBinaryData(handle, [&](Status status, std::vector<uint8_t> bytes) {
            answer.set_value({status, std::move(bytes)});
        });
        return answer.get_future().get();
    };

    const Opened laptopSlot = open(*laptop);
    ASSERT_EQ(laptopSlot.status, Status::Success);
    EXPECT_TRUE(laptopSlot.handle->IsOpen());
    const Opened desktopSlot = open(*desktop);
    const Opened committed = commit(*laptop, laptopSlot.handle, {7, 7, 7});
    EXPECT_EQ(committed.status, Status::Success);
    EXPECT_FALSE(laptopSlot.handle->IsOpen());
    EXPECT_FALSE(committed.handle->IsOpen());
    EXPECT_EQ(commit(*laptop, laptopSlot.handle, {8}).status, Status::BadInputError);

    // The other install reads what the first committed.
    const auto [status, bytes] = read(*desktop, desktopSlot.handle);
    EXPECT_EQ(status, Status::Success);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{7, 7, 7}));

    const Opened badName = [&] {
        std::promise<Opened> answer;
        laptop->OpenWithAutomaticConflictResolution(
            "../escape", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseOriginal,
            [&](Status s, std::shared_ptr<SavedGameMetadata> h) {
                answer.set_value({s, h});
            });
        return answer.get_future().get();
    }();
    EXPECT_EQ(badName.status, Status::BadInputError);
}

}  // namespace
}  // namespace tollavex
