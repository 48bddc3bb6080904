#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/net/HttpDownloader.h"
#include "platform/net/LoopbackServer.h"
#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kLimit = 1000;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    return names;
}

class HttpDownloaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& routes = server.Routes();
        routes.Get("/picture", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("picture-bytes", "image/png");
        });
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
        });
        routes.Get("/broken", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("server error page", "text/html");
        });
        routes.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/picture");
        });
        routes.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("file:///etc/hostname");
        });
        routes.Get("/loop", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/loop");
        });
        routes.Get("/exact", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(kLimit, 'x'), "image/png");
        });
        routes.Get("/oversized", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(kLimit + 1, 'x'), "image/png");
        });
        // No length announced: only counting the bytes as they come can catch it.
        routes.Get("/oversized-chunked", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider(
                "image/png", [](size_t offset, httplib::DataSink& sink) {
                    if (offset >= static_cast<size_t>(kLimit) * 4) {
                        sink.done();
                        return true;
                    }
                    const std::string chunk(100, 'y');
                    return sink.write(chunk.data(), chunk.size());
                });
        });
        routes.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            server.WaitUnlessStopped(std::chrono::seconds(5));
            response.set_content("late", "image/png");
        });
        server.Start();
    }

    struct Finished {
        HttpDownloadOutcome outcome;
        std::thread::id thread;
    };

    // Starts the download now; the slot fills when the callback arrives.
    std::shared_ptr<std::optional<Finished>> Start(const std::string& url, const std::string& path,
                                                   long timeoutMs = 2000) {
        auto slot = std::make_shared<std::optional<Finished>>();
        HttpDownloadRequest request;
        request.url = url;
        request.path = path;
        request.timeoutMs = timeoutMs;
        request.maxBytes = kLimit;
        HttpDownloader::Download(request, [slot](const HttpDownloadOutcome& outcome) {
            *slot = Finished{outcome, std::this_thread::get_id()};
        });
        return slot;
    }

    test::TemporaryFolder folder;
    test::LoopbackServer server;
    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60}};
};

TEST_F(HttpDownloaderTest, OutcomesLeaveAFileOnlyOnSuccess) {
    struct Case {
        const char* name;
        std::string url;
        bool succeeds;
        std::string content;
        long status;
        long timeoutMs = 2000;
    };
    const std::string base = server.BaseAddress();
    const std::vector<Case> cases{
        {"ok", base + "/picture", true, "picture-bytes", 200},
        {"redirect", base + "/moved", true, "picture-bytes", 200},
        {"at the size limit", base + "/exact", true, std::string(kLimit, 'x'), 200},
        {"not found", base + "/missing", false, "", 404},
        {"server error", base + "/broken", false, "", 500},
        {"redirect loop", base + "/loop", false, "", 302},
        {"over the limit", base + "/oversized", false, "", 200},
        {"over the limit, chunked", base + "/oversized-chunked", false, "", 200},
        {"time-out", base + "/slow", false, "", 0, 200},
        {"other scheme", "file:///etc/hostname", false, "", 0},
        {"redirect to another scheme", base + "/to-file", false, "", 302},
    };
    // All at once: one slow server must not hold up the rest.
    std::vector<std::shared_ptr<std::optional<Finished>>> slots;
    for (const auto& c : cases)
        slots.push_back(Start(c.url, folder / (std::string(c.name) + "/picture.png"), c.timeoutMs));
    ASSERT_TRUE(test::StepUntil(engine, [&] {
        for (const auto& slot : slots)
            if (!slot->has_value())
                return false;
        return true;
    }));

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const Finished& finished = **slots[i];
        const std::string caseFolder = folder / c.name;
        EXPECT_EQ(finished.thread, std::this_thread::get_id())
            << "callbacks arrive on the main thread";
        EXPECT_EQ(finished.outcome.succeeded, c.succeeds) << finished.outcome.error;
        EXPECT_EQ(finished.outcome.status, c.status);
        if (c.succeeds) {
            EXPECT_TRUE(finished.outcome.error.empty());
            EXPECT_EQ(ReadFile(caseFolder + "/picture.png"), c.content);
            EXPECT_EQ(FilesIn(caseFolder), std::vector<std::string>{"picture.png"});
        } else {
            EXPECT_FALSE(finished.outcome.error.empty());
            EXPECT_TRUE(FilesIn(caseFolder).empty()) << "no file, partial or temporary, is left";
        }
    }
}

TEST_F(HttpDownloaderTest, FailedDownloadKeepsTheFileAlreadyThere) {
    const std::string path = folder / "picture.png";
    std::ofstream(path) << "earlier";
    auto slot = Start(server.BaseAddress() + "/oversized", path);
    ASSERT_TRUE(test::StepUntil(engine, [&] { return slot->has_value(); }));
    EXPECT_FALSE((*slot)->outcome.succeeded);
    EXPECT_EQ(ReadFile(path), "earlier");
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"picture.png"});
}

TEST_F(HttpDownloaderTest, FolderThatCannotBeCreatedIsAFailure) {
    std::ofstream(folder / "plain-file") << "x";
    auto slot = Start(server.BaseAddress() + "/picture", folder / "plain-file/sub/picture.png");
    ASSERT_TRUE(test::StepUntil(engine, [&] { return slot->has_value(); }));
    EXPECT_FALSE((*slot)->outcome.succeeded);
    EXPECT_TRUE(server.Paths().empty());
}

}  // namespace
}  // namespace tollavex
