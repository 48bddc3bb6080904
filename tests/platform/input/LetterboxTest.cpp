#include "platform/input/Letterbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tollavex {
namespace {

TEST(LetterboxTest, FitsTheSurfaceAndMapsWindowPointsOntoIt) {
    struct Case {
        std::string name;
        int drawableWidth, drawableHeight, windowWidth, windowHeight;
        WindowPixelRect destination;
        int windowX, windowY;
        Vector2 screen;
    };
    // A 1080 x 1920 surface; screen points have the origin at the bottom left.
    const Case cases[] = {
        {"exact fit, top-left pixel", 540, 960, 540, 960, {0, 0, 540, 960}, 0, 0, {1, 1919}},
        {"exact fit, bottom-right pixel",
         540,
         960,
         540,
         960,
         {0, 0, 540, 960},
         539,
         959,
         {1079, 1}},
        {"bars left and right", 1000, 960, 1000, 960, {230, 0, 540, 960}, 500, 480, {541, 959}},
        {"bars above and below", 540, 1200, 540, 1200, {0, 120, 540, 960}, 270, 120, {541, 1919}},
        {"HiDPI: twice the pixels of the window",
         1080,
         1920,
         540,
         960,
         {0, 0, 1080, 1920},
         0,
         0,
         {1, 1919}},
        {"HiDPI with bars", 2000, 1920, 1000, 960, {460, 0, 1080, 1920}, 230, 0, {1, 1919}},
        {"on the left bar: off the picture",
         1000,
         960,
         1000,
         960,
         {230, 0, 540, 960},
         10,
         480,
         {-439, 959}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Letterbox box(1080, 1920, c.drawableWidth, c.drawableHeight, c.windowWidth,
                            c.windowHeight);
        EXPECT_EQ(box.GetDestination(), c.destination);
        const Vector2 screen = box.WindowToScreenPoint(c.windowX, c.windowY);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-3);
        EXPECT_NEAR(screen.y, c.screen.y, 1e-3);
    }
}

TEST(LetterboxTest, AMinimisedWindowDoesNotDivideByZero) {
    const Letterbox box(1080, 1920, 0, 0, 0, 0);
    EXPECT_GE(box.GetDestination().width, 1);
    EXPECT_GE(box.GetDestination().height, 1);
    const Vector2 screen = box.WindowToScreenPoint(0, 0);
    EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y));
}

}  // namespace
}  // namespace tollavex
