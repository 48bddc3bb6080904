#include "platform/media/GalleryPicker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <future>
#include <optional>
#include <string>

#include "platform/engine/Log.h"
#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

std::optional<std::string> PickOne(GalleryPicker& gallery) {
    std::promise<std::optional<std::string>> answer;
    auto future = answer.get_future();
    EXPECT_EQ(
        gallery.PickImage("", "image/*",
                          [&answer](std::optional<std::string> path) { answer.set_value(path); }),
        MediaPermission::Granted);
    if (future.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "the gallery never answered";
        return std::nullopt;
    }
    return future.get();
}

// A stand-in chooser: prints `output` and exits with `status`, like zenity does.
std::string WriteChooser(const test::TemporaryFolder& folder, const std::string& name,
                         const std::string& output, int status) {
    const std::string path = folder / name;
    std::ofstream(path + ".out") << output;
    std::ofstream(path) << "#!/bin/sh\ncat '" << path << ".out'\nexit " << status << "\n";
    ::chmod(path.c_str(), 0755);
    return path;
}

TEST(GalleryPicker, ConfiguredPathIsTheAnswerEvenWithADisplay) {
    GalleryPicker gallery({.configuredPath = "/photos/me.jpg", .hasDisplay = true, .choosers = {}});
    EXPECT_EQ(PickOne(gallery), "/photos/me.jpg");
}

TEST(GalleryPicker, ChooserAnswersWithItsPathOrCancels) {
    test::TemporaryFolder folder;
    struct Case {
        const char* name;
        std::string output;
        int status;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"picked", "/home/fan/My Photos/it's me.jpg\n", 0, "/home/fan/My Photos/it's me.jpg"},
        {"cancelled", "", 1, std::nullopt},
        {"failed", "/home/fan/x.jpg\n", 255, std::nullopt},
    };
    for (const Case& c : cases) {
        GalleryPicker gallery({.configuredPath = std::nullopt,
                               .hasDisplay = true,
                               .choosers = {WriteChooser(folder, c.name, c.output, c.status)}});
        EXPECT_EQ(PickOne(gallery), c.expected) << c.name;
    }
}

TEST(GalleryPicker, NoConfiguredPathAndNoChooserAnswersNone) {
    for (bool hasDisplay : {false, true}) {
        GalleryPicker gallery({.configuredPath = std::nullopt,
                               .hasDisplay = hasDisplay,
                               .choosers = {"/no/such/chooser"}});
        LogCapture log;
        EXPECT_EQ(PickOne(gallery), std::nullopt);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "No gallery")) << hasDisplay;
    }
}

}  // namespace
}  // namespace tollavex
