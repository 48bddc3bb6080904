#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/admin/AdminProcess.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"

namespace tollavex {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<Texture> ReadPicture(const fs::path& path) {
    const std::string bytes = test::ReadFileBytes(path);
    return ImageCodec::Decode(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// Every file of the folder with its contents.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = test::ReadFileBytes(entry.path());
    return files;
}

// A data folder with one card and one team of that card on the 4-3-3.
void WriteDataFolder(const fs::path& data) {
    fs::create_directories(data / "CustomizedCards");
    std::vector<Color32> pixels(73 * 102, Color32{40, 40, 220, 255});
    const std::vector<uint8_t> png = ImageCodec::EncodePNG(*Texture::FromPixels32(73, 102, pixels));
    for (const char* name : {"77big.png", "77small.png"})
        test::WriteFileBytes(data / "CustomizedCards" / name, std::string(png.begin(), png.end()));
    test::WriteFileBytes(data / "savedData", R"({
  "customizedCards": [{"id": 77, "cardId": 2201, "name": "Ansel Brook", "overall": "83",
                       "position": "ST", "flagSpriteName": "wales"}],
  "customizedTeams": [{"id": 9, "tacticId": 1002, "name": "Night Shift",
                       "customizedCardId9": 77, "fieldIndex": 1}]
})");
}

TEST(AdminRenderTeam, DrawsASavedTeamAsTheEditorSavesItAndLeavesTheDataFolderAlone) {
    test::TempFolder scratch;
    const fs::path data = scratch.Path() / "data";
    WriteDataFolder(data);
    const auto before = Snapshot(data);
    const fs::path out = scratch.Path() / "pictures" / "team.png";
    const auto result = test::RunAdmin(
        {"render-team", "--data-dir", data.string(), "--team", "9", "--out", out.string()},
        scratch.Path());
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.out.find("team.png"), std::string::npos);
    auto picture = ReadPicture(out);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetHeight(), 1024);
    EXPECT_EQ(Snapshot(data), before);
}

TEST(AdminRenderTeam, RefusesBadArgumentsAndUnknownTeams) {
    test::TempFolder scratch;
    const fs::path data = scratch.Path() / "data";
    WriteDataFolder(data);
    const std::string out = (scratch.Path() / "team.png").string();
    struct Case {
        std::vector<std::string> args;
        int exitStatus;
        std::string message;
    };
    const Case cases[] = {
        {{"render-team", "--data-dir", data.string(), "--out", out}, 2, "needs --data-dir, --team"},
        {{"render-team", "--data-dir", data.string(), "--team", "nine", "--out", out},
         2,
         "--team needs a team id"},
        {{"render-team", "--data-dir", (scratch.Path() / "none").string(), "--team", "9", "--out",
          out},
         1,
         "is no data folder"},
        {{"render-team", "--data-dir", data.string(), "--team", "10", "--out", out},
         1,
         "has no team 10"},
    };
    for (const auto& c : cases) {
        const auto result = test::RunAdmin(c.args, scratch.Path());
        EXPECT_EQ(result.exitStatus, c.exitStatus) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace tollavex
