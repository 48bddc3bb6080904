#include "platform/input/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace tollavex {

Letterbox::Letterbox(int surfaceWidthIn, int surfaceHeightIn, int drawableWidth, int drawableHeight,
                     int windowWidth, int windowHeight)
    : surfaceWidth(std::max(surfaceWidthIn, 1)), surfaceHeight(std::max(surfaceHeightIn, 1)) {
    drawableWidth = std::max(drawableWidth, 1);
    drawableHeight = std::max(drawableHeight, 1);
    drawablePerWindowX = static_cast<double>(drawableWidth) / std::max(windowWidth, 1);
    drawablePerWindowY = static_cast<double>(drawableHeight) / std::max(windowHeight, 1);

    const double scale = std::min(static_cast<double>(drawableWidth) / surfaceWidth,
                                  static_cast<double>(drawableHeight) / surfaceHeight);
    const int width =
        std::clamp(static_cast<int>(std::lround(surfaceWidth * scale)), 1, drawableWidth);
    const int height =
        std::clamp(static_cast<int>(std::lround(surfaceHeight * scale)), 1, drawableHeight);
    destination = {(drawableWidth - width) / 2, (drawableHeight - height) / 2, width, height};
}

Vector2 Letterbox::WindowToScreenPoint(int windowX, int windowY) const {
    const double drawableX = (windowX + 0.5) * drawablePerWindowX;
    const double drawableY = (windowY + 0.5) * drawablePerWindowY;
    const double x = (drawableX - destination.x) * surfaceWidth / destination.width;
    const double fromTop = (drawableY - destination.y) * surfaceHeight / destination.height;
    return {static_cast<float>(x), static_cast<float>(surfaceHeight - fromTop)};
}

}  // namespace tollavex
