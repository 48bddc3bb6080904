#include "cards/renderer/PhotoFraming.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/BackgroundPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

void ExpectFraming(const PhotoFraming& actual, const PhotoFraming& expected) {
    EXPECT_NEAR(actual.zoom, expected.zoom, 1e-4f);
    EXPECT_NEAR(actual.shiftX, expected.shiftX, 1e-4f);
    EXPECT_NEAR(actual.shiftY, expected.shiftY, 1e-4f);
}

TEST(PhotoFramingValuesTest, ZoomingKeepsThePointUnderThePointerAndStopsAtTheLimits) {
    // A point p of the unframed photo is shown at p * zoom + shift.
    auto Shown = [](const PhotoFraming& f, float x, float y) {
        return std::pair{x * f.zoom + f.shiftX, y * f.zoom + f.shiftY};
    };
    const PhotoFraming start{1.2f, 0.1f, -0.05f};
    const auto [x, y] = Shown(start, 0.2f, 0.3f);  // the photo's point under the pointer
    const PhotoFraming zoomed = start.Zoomed(1.5f, x, y);
    EXPECT_NEAR(zoomed.zoom, 1.8f, 1e-5f);
    const auto [zx, zy] = Shown(zoomed, 0.2f, 0.3f);
    EXPECT_NEAR(zx, x, 1e-5f);
    EXPECT_NEAR(zy, y, 1e-5f);

    EXPECT_EQ(PhotoFraming{}.Zoomed(100, 0, 0).zoom, PhotoFraming::MAX_ZOOM);
    EXPECT_EQ(PhotoFraming{}.Zoomed(0.001f, 0, 0).zoom, PhotoFraming::MIN_ZOOM);
    EXPECT_EQ(start.Zoomed(0, 0.4f, 0.4f), start) << "no factor, no change";
    // Moved far, some of the photo stays in the window to be dragged back.
    const PhotoFraming pushed = PhotoFraming{}.Moved(5, -5);
    EXPECT_FLOAT_EQ(pushed.shiftX, 0.5f + PhotoFraming::KEPT_IN_WINDOW);
    EXPECT_FLOAT_EQ(pushed.shiftY, -0.5f - PhotoFraming::KEPT_IN_WINDOW);
}

TEST(PhotoFramingValuesTest, FilesAreReadBackAndAnythingElseIsShownUnframed) {
    const PhotoFraming framed{2.5f, 0.25f, -0.4f};
    ExpectFraming(*PhotoFramingFile::Decode(PhotoFramingFile::Encode(framed)), framed);
    EXPECT_EQ(PhotoFramingFile::Encode({0.75131476f, 3e-9f, -0.18247241f}),
              R"({"zoom":0.7513,"shiftX":0.0,"shiftY":-0.1825})");

    struct Case {
        const char* text;
        std::optional<PhotoFraming> framing;
    };
    const Case cases[] = {
        {R"({"zoom": 1.5})", PhotoFraming{1.5f, 0, 0}},
        {R"({"zoom": 1e300, "shiftX": -1e300, "extra": true})", PhotoFraming{4, -2.3f, 0}},
        {R"({"zoom": "big"})", std::nullopt},
        {R"([1, 2, 3])", std::nullopt},
        {"not json", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto decoded = PhotoFramingFile::Decode(c.text);
        ASSERT_EQ(decoded.has_value(), c.framing.has_value());
        if (decoded)
            ExpectFraming(*decoded, *c.framing);
    }
}

// Frames are far quicker than file work, so each frame first waits for the background.
void Finish(Engine& engine, const Task<>& task) {
    for (int frame = 0; frame < 500 && !task.IsCompleted(); ++frame) {
        BackgroundPool::Instance().WaitIdle();
        engine.Step();
    }
    ASSERT_TRUE(task.IsCompleted());
}

TEST(PhotoFramingValuesTest, WritingKeepsAFramingAndTheDefaultOneRemovesTheFile) {
    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    test::TemporaryFolder folder;
    const std::string path = folder / "PlayerImages/7.json";
    EXPECT_TRUE(PhotoFramingFile::Read(path).IsDefault()) << "no file: as the photo came";

    const PhotoFraming framed{1.7f, -0.2f, 0.1f};
    Finish(engine, PhotoFramingFile::Write(path, framed));
    ExpectFraming(PhotoFramingFile::Read(path), framed);

    Finish(engine, PhotoFramingFile::Write(path, {}));
    EXPECT_FALSE(std::filesystem::exists(path));

    std::ofstream(path) << "{ damaged";
    LogCapture log;
    EXPECT_TRUE(PhotoFramingFile::Read(path).IsDefault());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is not a framing"));
}

}  // namespace
}  // namespace tollavex
