#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/admin/AdminProcess.h"
#include "platform/render/ImageCodec.h"

namespace tollavex {
namespace {

std::shared_ptr<Texture> ReadPicture(const std::filesystem::path& path) {
    const std::string bytes = test::ReadFileBytes(path);
    return ImageCodec::Decode(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

TEST(AdminRenderDesign, WritesTheBigAndTheSmallPicture1024PixelsHigh) {
    test::TempFolder scratch;
    const auto out = scratch.Path() / "cards";
    const auto sheet = scratch.Path() / "sheet.png";
    const auto result = test::RunAdmin(
        {"render-design", "2205", "--out", out.string(), "--contact-sheet", sheet.string()},
        scratch.Path());
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    for (const char* name : {"2205big.png", "2205small.png"}) {
        auto picture = ReadPicture(out / name);
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->GetHeight(), 1024) << name;
        EXPECT_EQ(picture->GetPixel32(0, 0).a, 0) << name << " is transparent outside the card";
        EXPECT_NE(result.out.find((out / name).string()), std::string::npos);
    }
    EXPECT_TRUE(ReadPicture(sheet));
}

TEST(AdminRenderDesign, RefusesUnknownDesignsAndMissingArguments) {
    test::TempFolder scratch;
    struct Case {
        std::vector<std::string> args;
        int exitStatus;
        std::string message;
    };
    const Case cases[] = {
        {{"render-design", "9999", "--out", (scratch.Path() / "x").string()},
         1,
         "no card design 9999"},
        {{"render-design", "2201"}, 2, "needs design ids or --all, and --out"},
        {{"render-design", "--out", (scratch.Path() / "x").string()}, 2, "needs design ids"},
        {{"render-design", "22x", "--out", (scratch.Path() / "x").string()}, 2, "unexpected '22x'"},
    };
    for (const auto& c : cases) {
        const auto result = test::RunAdmin(c.args, scratch.Path());
        EXPECT_EQ(result.exitStatus, c.exitStatus) << c.args[1];
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "x" / "9999big.png"));
}

}  // namespace
}  // namespace tollavex
