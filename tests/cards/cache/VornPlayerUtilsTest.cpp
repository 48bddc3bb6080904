#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cards/cache/PictureCacheFixture.h"
#include "cards/cache/VornPlayerUtils.h"
#include "storage/FileUtils.h"

namespace tollavex::cache_test {
namespace {

TEST(VornPlayerUtilsUrls, AddressesByIdLength) {
    PictureServers::Set(PictureServers::Addresses{"https://a.test/", "https://b.test",
                                                  "https://c.test/base", "https://d.test",
                                                  "https://e.test"});
    struct Case {
        std::string id;
        std::optional<std::string> first;  // the address on the first server, when there is one
    };
    const std::vector<Case> cases{
        {"123456", "https://a.test/players/123/456/24_120.png"},
        {"12345", "https://a.test/players/12/345/24_120.png"},
        {"1234", std::nullopt},
        {"1234567", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<std::string> expected;
        if (c.first)
            expected.push_back(*c.first);
        expected.push_back("https://b.test/static/img/24/players/" + c.id + ".png");
        expected.push_back("https://c.test/base/content/vorn24/img/players/" + c.id + ".png");
        expected.push_back("https://d.test/assets/players/vorn24/faces/" + c.id + ".png");
        expected.push_back("https://e.test/assets/images/kel24/playeravatars/" + c.id + ".png");
        EXPECT_EQ(VornPlayerUtils::GetPlayerPictureUrls(c.id, 24), expected);
    }
    PictureServers::Set(std::nullopt);
}

class VornPlayerUtilsTest : public PictureCacheTest {
  protected:
    void SetUp() override {
        PictureCacheTest::SetUp();
        CreateCacher();
        engine.Step();
    }

    // Asks for the picture and steps frames until the answer comes.
    std::optional<std::string> Ask(const std::string& id) {
        bool answered = false;
        std::optional<std::string> path;
        VornPlayerUtils::GetPlayerPictureCachedPath(
            id,
            [&](const std::optional<std::string>& delivered) {
                EXPECT_FALSE(answered) << "answered twice";
                answered = true;
                path = delivered;
            },
            24);
        EXPECT_TRUE(test::StepUntil(engine, [&] { return answered; }));
        return path;
    }

    std::string CachedPathOf(const std::string& url) {
        return cacher->GetCachedPath(std::string(VornPlayerUtils::CACHE_FOLDER) + "/" +
                                     FileUtils::CorrectFileName(url));
    }

    std::vector<std::string> ServerPathsFor(const std::string& id) {
        std::vector<std::string> paths;
        for (const auto& url : VornPlayerUtils::GetPlayerPictureUrls(id, 24))
            paths.push_back(url.substr(server.BaseAddress().size()));
        return paths;
    }
};

TEST_F(VornPlayerUtilsTest, WalksTheServersInOrderUntilOneHasThePicture) {
    struct Case {
        const char* name;
        std::string id;
        std::map<int, std::string> bodies;  // by position in the address list
        std::optional<int> answeredBy;
    };
    const std::vector<Case> cases{
        {"third has it", "123456", {{2, "third"}, {3, "fourth"}}, 2},
        {"an empty answer is a miss", "654321", {{0, ""}, {1, "second"}}, 1},
        {"four-character id skips the first server", "1234", {{3, "last"}}, 3},
        {"nobody has it", "99999", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto paths = ServerPathsFor(c.id);
        const auto urls = VornPlayerUtils::GetPlayerPictureUrls(c.id, 24);
        for (const auto& [position, body] : c.bodies)
            Serve(paths[static_cast<size_t>(position)], body);
        server.ClearPaths();

        const auto answer = Ask(c.id);

        const size_t asked = c.answeredBy ? static_cast<size_t>(*c.answeredBy) + 1 : paths.size();
        EXPECT_EQ(server.Paths(), std::vector<std::string>(
                                      paths.begin(), paths.begin() + static_cast<long>(asked)));
        if (c.answeredBy) {
            ASSERT_TRUE(answer.has_value());
            EXPECT_EQ(*answer, CachedPathOf(urls[static_cast<size_t>(*c.answeredBy)]));
            EXPECT_EQ(ReadFile(*answer), c.bodies.at(*c.answeredBy));
        } else {
            EXPECT_FALSE(answer.has_value());
        }
    }
}

TEST_F(VornPlayerUtilsTest, MissesAreTriedAgainButCachedPicturesNeedNoServer) {
    const auto paths = ServerPathsFor("99999");
    Ask("99999");
    server.ClearPaths();
    EXPECT_FALSE(Ask("99999").has_value());
    EXPECT_EQ(server.Paths(), paths) << "a miss leaves nothing behind, so all five are asked again";

    Serve(ServerPathsFor("123456")[2], "face");
    const auto first = Ask("123456");
    ASSERT_TRUE(first.has_value());
    server.Stop();
    EXPECT_EQ(Ask("123456"), first) << "answered from the cache with every server gone";
}

TEST_F(VornPlayerUtilsTest, TwoRequestsForOnePlayerShareTheDownload) {
    const auto paths = ServerPathsFor("123456");
    Serve(paths[2], "face");
    std::vector<std::optional<std::string>> answers;
    for (int i = 0; i < 2; ++i)
        VornPlayerUtils::GetPlayerPictureCachedPath(
            "123456", [&](const std::optional<std::string>& path) { answers.push_back(path); }, 24);
    ASSERT_TRUE(test::StepUntil(engine, [&] { return answers.size() == 2; }));
    ASSERT_TRUE(answers[0].has_value());
    EXPECT_EQ(answers[0], answers[1]);
    EXPECT_EQ(server.CountOf(paths[2]), 1u);
}

TEST_F(VornPlayerUtilsTest, NoRegisteredCacheAnswersNone) {
    Singleton::Clear();
    std::optional<std::optional<std::string>> answer;
    VornPlayerUtils::GetPlayerPictureCachedPath(
        "123456", [&](const std::optional<std::string>& path) { answer = path; }, 24);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->has_value());
    EXPECT_TRUE(server.Paths().empty());
}

}  // namespace
}  // namespace tollavex::cache_test
