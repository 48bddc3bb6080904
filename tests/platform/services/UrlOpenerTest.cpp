#include "platform/services/UrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"
#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

class UrlOpenerTest : public ::testing::Test {
  protected:
    UrlOpenerTest() {
        UrlOpener::SetLauncher([this](const std::vector<std::string>& arguments) {
            launched.push_back(arguments);
            return true;
        });
    }
    ~UrlOpenerTest() override { UrlOpener::SetLauncher({}); }

    std::vector<std::vector<std::string>> launched;
    LogCapture log;
};

TEST_F(UrlOpenerTest, OnlyWebAddressesWithAHostAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://tollavex.example/update", true},
        {"HTTP://tollavex.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://tollavex.example/a b", false},
        {"https://tollavex.example/\n--help", false},
        {"", false},
        {"--version", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        launched.clear();
        EXPECT_EQ(UrlOpener::OpenURL(c.url), c.opened);
        EXPECT_EQ(launched.size(), c.opened ? 1u : 0u);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "URL refused"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Opening URL: https://tollavex.example/update"));
}

TEST_F(UrlOpenerTest, ShellMetacharactersStayInsideTheOneArgument) {
    const std::string url = "https://tollavex.example/?q=$(touch${IFS}pwned);x=`id`&y=1|z>out";
    ASSERT_TRUE(UrlOpener::OpenURL(url));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
}

// The real launch: a stand-in xdg-open on PATH writes its arguments, one per line.
TEST(UrlOpenerLaunchTest, StartsXdgOpenWithTheAddressAsItsOnlyArgument) {
    test::TemporaryFolder folder;
    const std::string out = folder / "arguments.txt";
    {
        std::ofstream script(folder / "xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << out << "'; done\n";
    }
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    setenv("PATH", (folder.Path() + ":" + saved).c_str(), 1);
    const std::string url = "https://tollavex.example/?a=1;touch${IFS}" + folder.Path() +
                            "/pwned;$(touch${IFS}" + folder.Path() + "/pwned)";
    const bool opened = UrlOpener::OpenURL(url);
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(opened);
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream written(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(written, line);)
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{url}));
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
}

}  // namespace
}  // namespace tollavex
