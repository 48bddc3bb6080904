#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cards/pictures/PictureFixtures.h"
#include "cards/pictures/SpriteUtils.h"
#include "cards/pictures/TextureUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/SpriteRenderer.h"

namespace tollavex {
namespace {

using picturetest::PictureFromMap;
using picturetest::PositionColor;
using picturetest::TemporaryFolder;
using picturetest::WriteBytes;

// Every channel within a few steps: the renderer filters, the codec rounds.
bool Near(Color32 a, Color32 b) {
    auto close = [](int u, int v) { return std::abs(u - v) <= 3; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

std::string WritePicture(const TemporaryFolder& folder, const std::string& name,
                         const std::vector<std::string_view>& map) {
    const std::string path = folder / name;
    WriteBytes(path, ImageCodec::EncodePNG(*PictureFromMap(map)));
    return path;
}

TEST(SpriteUtilsLoad, NothingToLoadGivesNoneWithoutALogLine) {
    TemporaryFolder folder;
    for (const std::string& path :
         {std::string(), folder / "missing.png", folder / "no/such/folder.png", folder / ""}) {
        LogCapture log;
        EXPECT_FALSE(SpriteUtils::LoadSprite(path)) << path;
        EXPECT_FALSE(SpriteUtils::LoadTrimmedSprite(path, 0.5f)) << path;
        EXPECT_TRUE(log.Entries().empty()) << path;
    }
}

TEST(SpriteUtilsLoad, DamagedFileGivesNoneAndOneLogLinePerLoad) {
    TemporaryFolder folder;
    const std::string path = WritePicture(folder, "card.png", {"##", "##"});
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    LogCapture log;
    EXPECT_FALSE(SpriteUtils::LoadSprite(path));
    EXPECT_FALSE(SpriteUtils::LoadTrimmedSprite(path, 0.5f));
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST(SpriteUtilsLoad, SpritesAreCentredOnTheWholeOrTrimmedPicture) {
    struct Case {
        const char* what;
        std::vector<std::string_view> map;
        bool trimmed;
        Rect expected;
    };
    const std::vector<Case> cases{
        {"whole", {"......", "..#...", "...+#.", "......"}, false, {0, 0, 6, 4}},
        {"trimmed", {"......", "..#...", "...+#.", "......"}, true, {2, 1, 3, 2}},
        {"trimmed, one pixel", {"...", ".#.", "..."}, true, {1, 1, 1, 1}},
        {"trimmed, nothing visible", {"...", "+.."}, true, {0, 0, 3, 2}},
    };
    TemporaryFolder folder;
    for (const auto& c : cases) {
        const std::string path = WritePicture(folder, "card.png", c.map);
        auto sprite =
            c.trimmed ? SpriteUtils::LoadTrimmedSprite(path, 0.9f) : SpriteUtils::LoadSprite(path);
        ASSERT_TRUE(sprite) << c.what;
        EXPECT_EQ(sprite->GetRect(), c.expected) << c.what;
        EXPECT_EQ(sprite->GetPivot(), (Vector2{0.5f, 0.5f})) << c.what;
        ASSERT_TRUE(sprite->GetTexture()) << c.what;
        EXPECT_EQ(sprite->GetTexture()->GetWidth(), static_cast<int>(c.map[0].size())) << c.what;
    }
}

// The whole way of a player photo: trimmed from its file, drawn by a camera, read back.
TEST(SpriteUtilsLoad, TrimmedSpriteDrawsOnlyItsVisibleBlock) {
    TemporaryFolder folder;
    // A 4 x 2 opaque block off centre in a 10 x 6 picture.
    const std::string path = WritePicture(
        folder, "photo.png",
        {"..........", "..........", "......####", "......####", "..........", ".........."});
    auto sprite = SpriteUtils::LoadTrimmedSprite(path, 0.5f);
    ASSERT_TRUE(sprite);

    Engine engine(EngineOptions{.fixedDeltaTime = 0.02});
    Scene& scene = engine.Scenes().GetKeptScene();
    auto& cameraObject = scene.CreateObject("Camera");
    cameraObject.GetTransform().localPosition = {0, 0, -10};
    auto& camera = cameraObject.AddComponent<Camera>();
    // 8 x 4 pixels at the sprite's 100 pixels per unit.
    camera.orthographicSize = 0.02f;
    camera.targetTexture = RenderTarget::Create(8, 4);
    scene.CreateObject("Photo").AddComponent<SpriteRenderer>().sprite = sprite;
    camera.Render();

    auto picture = ImageCodec::Decode(TextureUtils::RenderTextureToBytes(*camera.targetTexture));
    ASSERT_TRUE(picture);
    // The block, centred: pixels 2..5 across, 1..2 up; source column 6 + i, row 2 + j.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inBlock = x >= 2 && x <= 5 && y >= 1 && y <= 2;
            const Color32 expected = inBlock ? PositionColor(x + 4, y + 1, 255) : Color32{};
            const Color32 actual = picture->GetPixel32(x, y);
            EXPECT_TRUE(Near(actual, expected)) << "pixel " << x << "," << y;
        }
}

}  // namespace
}  // namespace tollavex
