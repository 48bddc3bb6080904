#include "platform/render/ScreenSurface.h"

#include "platform/engine/Log.h"
#include "platform/render/ImageCodec.h"

namespace tollavex {

ScreenSurface::ScreenSurface(int width, int height)
    : target(RenderTarget::Create(width, height, "Screen")) {
    if (!target) {
        Log::Error("Screen size out of range; using 1 x 1");
        target = RenderTarget::Create(1, 1, "Screen");
    }
}

bool ScreenSurface::Resize(int width, int height) {
    if (width == GetWidth() && height == GetHeight())
        return true;
    auto resized = RenderTarget::Create(width, height, "Screen");
    if (!resized)
        return false;
    target = std::move(resized);
    frameCount = 0;
    return true;
}

std::vector<uint8_t> ScreenSurface::EncodePNG() {
    if (frameCount == 0) {
        Log::Warning("No frame drawn yet to encode");
        return {};
    }
    return ImageCodec::EncodePNG(*target->GetTexture());
}

}  // namespace tollavex
