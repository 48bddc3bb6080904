#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/cache/PictureCacheFixture.h"
#include "cards/cache/VornPlayerUtils.h"
#include "platform/render/Sprite.h"
#include "storage/FileUtils.h"
#include "support/TemporaryFolder.h"

namespace tollavex::cache_test {
namespace {

namespace fs = std::filesystem;

// A whole PNG whose header declares `width` x `height`, with one tiny (undecodable) data chunk.
std::string PngClaiming(uint32_t width, uint32_t height) {
    auto crc = [](const std::string& bytes) {
        uint32_t c = 0xFFFFFFFFu;
        for (unsigned char byte : bytes) {
            c ^= byte;
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc(type + data));
    };
    const std::string header = be32(width) + be32(height) + std::string{8, 6, 0, 0, 0};
    return std::string("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", std::string("\x78\x01\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", "");
}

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
        {"third has it", "123456", {{2, PngBody(3, 3)}, {3, PngBody(4, 4)}}, 2},
        {"an empty answer is a miss", "654321", {{0, ""}, {1, PngBody(5, 5)}}, 1},
        {"an answer that is no picture is a miss",
         "765432",
         {{0, "<html>Sign in to the network</html>"}, {1, PngBody(6, 6)}},
         1},
        {"four-character id skips the first server", "1234", {{3, PngBody(7, 7)}}, 3},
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

    Serve(ServerPathsFor("123456")[2], PngBody());
    const auto first = Ask("123456");
    ASSERT_TRUE(first.has_value());
    server.Stop();
    EXPECT_EQ(Ask("123456"), first) << "answered from the cache with every server gone";
}

TEST_F(VornPlayerUtilsTest, TwoRequestsForOnePlayerShareTheDownload) {
    const auto paths = ServerPathsFor("123456");
    Serve(paths[2], PngBody());
    std::vector<std::optional<std::string>> answers;
    for (int i = 0; i < 2; ++i)
        VornPlayerUtils::GetPlayerPictureCachedPath(
            "123456", [&](const std::optional<std::string>& path) { answers.push_back(path); }, 24);
    ASSERT_TRUE(test::StepUntil(engine, [&] { return answers.size() == 2; }));
    ASSERT_TRUE(answers[0].has_value());
    EXPECT_EQ(answers[0], answers[1]);
    EXPECT_EQ(server.CountOf(paths[2]), 1u);
}

// A server answering nonsense once made every later request stop there with no picture.
TEST_F(VornPlayerUtilsTest, ABadAnswerIsNeitherCachedNorAskedForAgainForAWhile) {
    const auto paths = ServerPathsFor("123456");
    const auto urls = VornPlayerUtils::GetPlayerPictureUrls("123456", 24);
    Serve(paths[0], "bogus bytes");
    for (size_t i = 1; i < paths.size(); ++i)
        Serve(paths[i], PngBody());
    for (int request = 0; request < 7; ++request) {
        const auto answer = Ask("123456");
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, CachedPathOf(urls[1]));
    }
    EXPECT_EQ(server.CountOf(paths[0]), 1u);
    EXPECT_EQ(server.CountOf(paths[1]), 1u);
    EXPECT_FALSE(fs::exists(CachedPathOf(urls[0])));

    // Remembered for a while, not for ever.
    cacher->badAnswerMemorySeconds = 0;
    fs::remove(CachedPathOf(urls[1]));
    Serve(paths[0], PngBody());
    EXPECT_EQ(Ask("123456"), CachedPathOf(urls[0]));
    EXPECT_EQ(server.CountOf(paths[0]), 2u);
}

TEST_F(VornPlayerUtilsTest, APoisonedCacheFileIsCheckedOnceAndRemoved) {
    const auto paths = ServerPathsFor("123456");
    const auto urls = VornPlayerUtils::GetPlayerPictureUrls("123456", 24);
    WriteFile(CachedPathOf(urls[0]), "");  // cached by a run before
    WriteFile(CachedPathOf(urls[1]), PngBody());
    EXPECT_EQ(Ask("123456"), CachedPathOf(urls[1]));
    EXPECT_EQ(Ask("123456"), CachedPathOf(urls[1]));
    EXPECT_FALSE(fs::exists(CachedPathOf(urls[0])));
    EXPECT_TRUE(server.Paths().empty()) << "the good cached file needs no server";
}

// A tiny file can claim a huge picture; it is refused from its header, never decoded.
TEST_F(VornPlayerUtilsTest, PicturesOverSixteenMegapixelsAreRefusedBeforeDecoding) {
    test::TemporaryFolder files;
    const std::string huge = files / "huge.png";
    WriteFile(huge, PngClaiming(8192, 8192));
    std::string whyNot;
    EXPECT_FALSE(VornPlayerUtils::IsUsablePicture(huge, whyNot));
    EXPECT_NE(whyNot.find("8192 x 8192"), std::string::npos) << whyNot;
    const std::string fine = files / "fine.png";
    WriteFile(fine, PngBody(1500, 1000));
    EXPECT_TRUE(VornPlayerUtils::IsUsablePicture(fine, whyNot)) << whyNot;

    // Shown no larger than a card shows it, decoded off the main thread.
    Task<std::shared_ptr<Sprite>> load = VornPlayerUtils::LoadPicture(fine, std::nullopt);
    ASSERT_TRUE(test::StepUntil(engine, [&] { return load.IsCompleted(); }));
    ASSERT_TRUE(load.Result());
    EXPECT_EQ(load.Result()->GetTexture()->GetWidth(), VornPlayerUtils::PICTURE_MAX_SIZE);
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
