#include "platform/services/remoteconfig/RemoteConfigAddress.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

TEST(RemoteConfigAddressTest, TakesWebAddressesAndAbsoluteFilesOnly) {
    struct Case {
        const char* address;
        const char* problem;  // empty when the address serves
    };
    const Case cases[] = {
        {"https://config.example.org/tollavex.json", ""},
        {"HTTP://127.0.0.1:8080/config?env=production", ""},
        {"file:///home/fan/my settings/config.json", ""},
        {"ftp://config.example.org/tollavex.json", "is not an http://, https:// or file://"},
        {"http:///config.json", "has no host name"},
        {"https://config example.org/x", "has blanks or control characters"},
        {"file://config.json", "is not an absolute file path"},
        {"/home/fan/config.json", "is not an http://, https:// or file://"},
    };
    for (const Case& c : cases) {
        const std::string problem = RemoteConfigAddress::Problem(c.address);
        if (*c.problem == '\0')
            EXPECT_EQ(problem, "") << c.address;
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.address << ": " << problem;
    }
    EXPECT_EQ(RemoteConfigAddress::FilePath("file:///srv/config.json"), "/srv/config.json");
}

TEST(RemoteConfigAddressTest, TheSettingsFileGivesAnAddressOrSaysWhatIsWrong) {
    test::TemporaryFolder folder;
    const auto load = [&](const std::string& json) {
        std::ofstream(folder / "remoteConfig.json") << json;
        return RemoteConfigAddress::LoadSettingsFile(folder / "remoteConfig.json");
    };
    EXPECT_EQ(load(R"({"remoteConfig": "https://config.example.org/t.json"})").value,
              "https://config.example.org/t.json");
    EXPECT_NE(load(R"({"remoteConfig": 7})").error.find("is not text"), std::string::npos);
    EXPECT_NE(load(R"({"remoteConfig": "gopher://x"})").error.find("is not an http"),
              std::string::npos);
    const auto none = load(R"({"pictureServers": []})");
    EXPECT_FALSE(none.value);
    EXPECT_EQ(none.error, "") << "no address is no fault";
    EXPECT_FALSE(RemoteConfigAddress::LoadSettingsFile(folder / "missing.json").value);
}

}  // namespace
}  // namespace tollavex
