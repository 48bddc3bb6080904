#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "cards/cache/Downloader.h"
#include "cards/cache/PictureCacheFixture.h"

namespace tollavex::cache_test {
namespace {

namespace fs = std::filesystem;

struct Answer {
    int64_t downloadId = 0;
    std::string cachedPath;
    std::exception_ptr error;
};

class DownloadCacherTest : public PictureCacheTest {
  protected:
    void SetUp() override { PictureCacheTest::SetUp(); }

    // Issues the request; `answers` grows when its callback comes.
    void Get(DownloadCacher& target, int64_t id, const std::string& path, int timeoutMs = 2000) {
        target.Get(
            id, server.BaseAddress() + path,
            "Pictures/" + std::to_string(std::hash<std::string>{}(path)),
            [this](int64_t downloadId, const std::string&, const std::string&,
                   const std::string& cachedPath, std::exception_ptr error) {
                answers.push_back({downloadId, cachedPath, error});
            },
            timeoutMs);
    }

    bool WaitForAnswers(size_t count) {
        return test::StepUntil(
            engine, [&] { return answers.size() >= count && !cacher->IsTrimmingCache(); });
    }

    std::vector<Answer> answers;
};

TEST_F(DownloadCacherTest, ConcurrentRequestsForOneAddressDownloadOnce) {
    auto& target = CreateCacher();
    Serve("/face.png", "face");
    Get(target, 1, "/face.png");
    Get(target, 2, "/face.png");
    EXPECT_EQ(target.UrlsInProgress().size(), 1u);
    EXPECT_EQ(target.WaitingGets().size(), 1u);

    ASSERT_TRUE(WaitForAnswers(2));
    EXPECT_EQ(server.CountOf("/face.png"), 1u);
    ASSERT_EQ(answers.size(), 2u);
    for (const auto& answer : answers) {
        EXPECT_FALSE(answer.error);
        EXPECT_EQ(answer.cachedPath, answers[0].cachedPath);
    }
    EXPECT_EQ(ReadFile(answers[0].cachedPath), "face");
    EXPECT_TRUE(target.WaitingGets().empty());
    EXPECT_TRUE(target.UrlsInProgress().empty());
}

TEST_F(DownloadCacherTest, CachedFileAnswersAtOnceWithoutTheServer) {
    auto& target = CreateCacher();
    Serve("/face.png", "face");
    Get(target, 1, "/face.png");
    ASSERT_TRUE(WaitForAnswers(1));
    server.Stop();

    Get(target, 2, "/face.png");
    ASSERT_EQ(answers.size(), 2u) << "answered inside Get, before any frame";
    EXPECT_FALSE(answers[1].error);
    EXPECT_EQ(answers[1].downloadId, 2);
    EXPECT_EQ(answers[1].cachedPath, answers[0].cachedPath);
}

TEST_F(DownloadCacherTest, FailuresLeaveNoFileAndAreTriedAgain) {
    struct Case {
        const char* name;
        std::string path;
        int timeoutMs;
    };
    auto& target = CreateCacher();
    Serve("/huge.png", std::string(Downloader::MAX_DOWNLOAD_BYTES + 1, 'x'));
    Serve("/slow/face.png", "late");
    const std::vector<Case> cases{
        {"not found", "/none.png", 2000},
        {"over 5 MB", "/huge.png", 5000},
        {"time-out", "/slow/face.png", 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        Get(target, 1, c.path, c.timeoutMs);
        ASSERT_TRUE(WaitForAnswers(1));
        ASSERT_TRUE(answers[0].error);
        EXPECT_THROW(std::rethrow_exception(answers[0].error), DownloadError);
        EXPECT_FALSE(fs::exists(answers[0].cachedPath));
        EXPECT_TRUE(fs::is_empty(fs::path(answers[0].cachedPath).parent_path()))
            << "no partial file either";

        Get(target, 2, c.path, c.timeoutMs);
        ASSERT_TRUE(WaitForAnswers(2));
        EXPECT_TRUE(answers[1].error);
        EXPECT_EQ(server.CountOf(c.path), 2u);
    }
}

TEST_F(DownloadCacherTest, ExactlyFiveMegabytesIsAccepted) {
    auto& target = CreateCacher();
    Serve("/big.png", std::string(Downloader::MAX_DOWNLOAD_BYTES, 'x'));
    Get(target, 1, "/big.png", 5000);
    ASSERT_TRUE(WaitForAnswers(1));
    EXPECT_FALSE(answers[0].error);
    EXPECT_EQ(fs::file_size(answers[0].cachedPath),
              static_cast<uintmax_t>(Downloader::MAX_DOWNLOAD_BYTES));
}

TEST_F(DownloadCacherTest, WaitingRequestDownloadsAgainWhenTheFirstFailed) {
    auto& target = CreateCacher();
    Get(target, 1, "/none.png");
    Get(target, 2, "/none.png");
    ASSERT_TRUE(WaitForAnswers(2));
    for (const auto& answer : answers)
        EXPECT_TRUE(answer.error);
    EXPECT_EQ(server.CountOf("/none.png"), 2u);
}

class DownloadCacherSizeLimitTest : public DownloadCacherTest {
  protected:
    // Old files, created in this order, a little apart so their creation times differ.
    std::vector<std::string> FillCache(DownloadCacher& target, int count, size_t bytes) {
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i) {
            paths.push_back(target.GetCachedPath("Old/" + std::to_string(i) + ".png"));
            WriteFile(paths.back(), std::string(bytes, 'o'));
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        return paths;
    }
};

TEST_F(DownloadCacherSizeLimitTest, OldestFilesGoFirstAndTheNewOneStays) {
    auto& target = CreateCacher(2500);
    const auto old = FillCache(target, 3, 1000);
    Serve("/face.png", std::string(1000, 'n'));
    Get(target, 1, "/face.png");
    ASSERT_TRUE(WaitForAnswers(1));
    ASSERT_FALSE(answers[0].error);
    EXPECT_FALSE(fs::exists(old[0]));
    EXPECT_FALSE(fs::exists(old[1]));
    EXPECT_TRUE(fs::exists(old[2]));
    EXPECT_TRUE(fs::exists(answers[0].cachedPath));
}

TEST_F(DownloadCacherSizeLimitTest, AFileJustAnsweredFromTheCacheIsNotTrimmed) {
    auto& target = CreateCacher(2500);
    const auto old = FillCache(target, 3, 1000);
    // The oldest file answers a list cell now; the cell reads it a moment later.
    bool answered = false;
    target.Get(
        9, server.BaseAddress() + "/old.png", "Old/0.png",
        [&](int64_t, const std::string&, const std::string&, const std::string&,
            std::exception_ptr error) { answered = !error; },
        2000);
    ASSERT_TRUE(answered);
    Serve("/face.png", std::string(1000, 'n'));
    Get(target, 1, "/face.png");
    ASSERT_TRUE(WaitForAnswers(1));
    EXPECT_TRUE(fs::exists(old[0])) << "handed out within the last minute";
    EXPECT_FALSE(fs::exists(old[1]));
    EXPECT_FALSE(fs::exists(old[2]));
    EXPECT_TRUE(fs::exists(answers[0].cachedPath));
}

TEST_F(DownloadCacherSizeLimitTest, NewFileLargerThanTheLimitStaysAlone) {
    auto& target = CreateCacher(500);
    const auto old = FillCache(target, 2, 100);
    Serve("/face.png", std::string(1000, 'n'));
    Get(target, 1, "/face.png");
    ASSERT_TRUE(WaitForAnswers(1));
    for (const auto& path : old)
        EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(ReadFile(answers[0].cachedPath), std::string(1000, 'n'));
}

TEST_F(DownloadCacherSizeLimitTest, WithinTheLimitNothingIsDeleted) {
    auto& target = CreateCacher(10000);
    const auto old = FillCache(target, 3, 1000);
    Serve("/face.png", std::string(1000, 'n'));
    Get(target, 1, "/face.png");
    ASSERT_TRUE(WaitForAnswers(1));
    for (const auto& path : old)
        EXPECT_TRUE(fs::exists(path));
}

}  // namespace
}  // namespace tollavex::cache_test
