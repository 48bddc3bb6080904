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

TEST(AdminRenderCard, RendersARecordWithTheCardEditorAsTheAppDoes) {
    test::TempFolder scratch;
    const auto record = scratch.Path() / "card.json";
    test::WriteFileBytes(
        record, R"({"id": 4242, "cardId": 2307, "chemestryStyleId": 23003, "name": "Ivo Randall",
        "overall": "88", "position": "CM", "flagSpriteName": "wales"})");
    const std::string portrait = "/usr/lib/python3/dist-packages/skimage/data/astronaut.png";
    const auto out = scratch.Path() / "out";
    const auto result = test::RunAdmin({"render-card", "--record", record.string(), "--out",
                                        out.string(), "--photo", portrait, "--draft-team", "3"},
                                       scratch.Path());
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    for (const char* name : {"4242big.png", "4242small.png"}) {
        auto picture = ReadPicture(out / name);
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->GetHeight(), 1024) << name;
        EXPECT_EQ(picture->GetPixel32(0, 0).a, 0) << name << " is transparent outside the card";
    }
}

TEST(AdminRenderCard, RefusesBadArgumentsAndRecords) {
    test::TempFolder scratch;
    const auto noId = scratch.Path() / "noid.json";
    test::WriteFileBytes(noId, R"({"name": "Nobody"})");
    const auto broken = scratch.Path() / "broken.json";
    test::WriteFileBytes(broken, "{not json");
    const auto out = (scratch.Path() / "out").string();
    struct Case {
        std::vector<std::string> args;
        int exitStatus;
        std::string message;
    };
    const Case cases[] = {
        {{"render-card", "--out", out}, 2, "needs --record and --out"},
        {{"render-card", "--record", noId.string(), "--out", out, "--draft-team", "0"},
         2,
         "--draft-team"},
        {{"render-card", "--record", (scratch.Path() / "missing.json").string(), "--out", out},
         1,
         "cannot read"},
        {{"render-card", "--record", broken.string(), "--out", out}, 1, "is no card record"},
        {{"render-card", "--record", noId.string(), "--out", out}, 1, "has no id"},
    };
    for (const auto& c : cases) {
        const auto result = test::RunAdmin(c.args, scratch.Path());
        EXPECT_EQ(result.exitStatus, c.exitStatus) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

}  // namespace
}  // namespace tollavex
