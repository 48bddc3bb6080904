#include "platform/services/gameservices/LocalAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

std::vector<nlohmann::json> Lines(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(LocalAnalyticsTest, EventsBecomeJsonLinesWhenFlushedOrWhenTheServiceGoes) {
    test::TemporaryFolder folder;
    const std::string file = folder / "analytics.jsonl";
    {
        LocalAnalytics analytics(folder.Path());
        analytics.SendCustomEvent("highScore",
                                  {{"boardId", std::string("b")}, {"score", int64_t{150}}});
        EXPECT_TRUE(Lines(file).empty());  // queued, not yet written
        analytics.Flush();
        analytics.SendCustomEvent("achievement", {{"id", std::string("a")}, {"progress", 100.0}});
        analytics.SendCustomEvent("opened", {});
        EXPECT_EQ(Lines(file).size(), 1u);
    }
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "highScore");
    EXPECT_EQ(lines[0]["parameters"], (nlohmann::json{{"boardId", "b"}, {"score", 150}}));
    EXPECT_TRUE(lines[0]["parameters"]["score"].is_number_integer());
    EXPECT_EQ(lines[1]["parameters"]["progress"], 100.0);
    EXPECT_EQ(lines[2]["parameters"], nlohmann::json::object());
    // "2024-05-01T12:34:56.789Z"
    const std::string time = lines[2]["time"];
    EXPECT_EQ(time.size(), 24u);
    EXPECT_EQ(time.back(), 'Z');
}

}  // namespace
}  // namespace tollavex
