#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "cards/cache/PictureServers.h"
#include "cards/cache/VornPlayerUtils.h"
#include "platform/engine/Log.h"
#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

TEST(PictureServersTest, ParseAcceptsFiveBaseAddressesOnly) {
    struct Case {
        std::string text;
        bool accepted;
        std::string errorFragment;
    };
    const std::string five =
        "https://a.test,https://b.test/x/,http://127.0.0.1:8080,https://d.test,HTTPS://e.test";
    const std::vector<Case> cases{
        {five, true, ""},
        {"https://a.test,https://b.test", false, "exactly 5"},
        {five + ",https://f.test", false, "exactly 5"},
        {"https://a.test,,https://c.test,https://d.test,https://e.test", false, "\"\""},
        {"ftp://a.test,https://b.test,https://c.test,https://d.test,https://e.test", false,
         "\"ftp://a.test\""},
        {"https://a.test?x=1,https://b.test,https://c.test,https://d.test,https://e.test", false,
         "query"},
        {"https://a.test/x y,https://b.test,https://c.test,https://d.test,https://e.test", false,
         "blanks"},
        {"https://,https://b.test,https://c.test,https://d.test,https://e.test", false, "no host"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = PictureServers::Parse(c.text);
        EXPECT_EQ(result.addresses.has_value(), c.accepted);
        if (!c.accepted) {
            EXPECT_NE(result.error.find(c.errorFragment), std::string::npos) << result.error;
        }
    }
    EXPECT_EQ(PictureServers::Parse(five).addresses->at(1), "https://b.test/x/");
}

TEST(PictureServersTest, JoinPutsExactlyOneSlash) {
    EXPECT_EQ(PictureServers::Join("https://a.test", "p/q.png"), "https://a.test/p/q.png");
    EXPECT_EQ(PictureServers::Join("https://a.test/base//", "/p.png"), "https://a.test/base/p.png");
}

TEST(PictureServersTest, ConfigureFromCommandLineSettingsFileOrDefaults) {
    test::TemporaryFolder folder;
    const std::string file = folder / "pictureServers.json";
    const PictureServers::Addresses fromFile{"https://1.test", "https://2.test", "https://3.test",
                                             "https://4.test", "https://5.test"};
    struct Case {
        const char* name;
        std::optional<std::string> fileText;
        bool commandLine;
        std::optional<PictureServers::Addresses> expected;
        bool warns;
    };
    const PictureServers::Addresses commandLine{
        "http://c1.test", "http://c2.test", "http://c3.test", "http://c4.test", "http://c5.test"};
    const std::string goodFile =
        R"({"pictureServers": ["https://1.test", "https://2.test", "https://3.test", "https://4.test", "https://5.test"]})";
    const std::optional<PictureServers::Addresses> none;
    const std::vector<Case> cases{
        {"no file", std::nullopt, false, none, false},
        {"file", goodFile, false, fromFile, false},
        {"command line wins", goodFile, true, commandLine, false},
        {"file without the key", R"({"other": 1})", false, none, false},
        {"damaged file", "{not json", false, none, true},
        {"four addresses",
         R"({"pictureServers": ["https://1.test", "https://2.test", "https://3.test", "https://4.test"]})",
         false, none, true},
        {"not texts", R"({"pictureServers": [1, 2, 3, 4, 5]})", false, none, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file);
        if (c.fileText)
            std::ofstream(file) << *c.fileText;
        LogCapture log;
        PictureServers::Configure(c.commandLine ? std::optional(commandLine) : std::nullopt, file);
        EXPECT_EQ(PictureServers::Current(), c.expected);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Picture servers not configured"), c.warns);
    }
    PictureServers::Set(std::nullopt);
}

TEST(PictureServersTest, WithoutServersNoAddressIsMade) {
    PictureServers::Set(std::nullopt);
    EXPECT_FALSE(PictureServers::Current());
    EXPECT_TRUE(VornPlayerUtils::GetPlayerPictureUrls("123456", 24).empty());
    // Answered at once, without a download cache to ask: no request is ever made.
    LogCapture log;
    bool answered = false;
    VornPlayerUtils::GetPlayerPictureCachedPath(
        "123456",
        [&](const std::optional<std::string>& path) {
            answered = true;
            EXPECT_FALSE(path);
        },
        24);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "No download cache"));
}

}  // namespace
}  // namespace tollavex
