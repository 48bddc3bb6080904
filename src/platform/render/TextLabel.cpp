#include "platform/render/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawItem.h"
#include "platform/render/DrawState.h"
#include "platform/render/text/TextPicture.h"

namespace tollavex {

Bounds TextLabel::GetBounds() const {
    Vector3 min{-pivot.x * size.x, -pivot.y * size.y, 0};
    return TransformBounds(GetTransform().LocalToWorldMatrix(),
                           Bounds::FromMinMax(min, min + Vector3{size.x, size.y, 0}));
}

void TextLabel::AddOwnDrawState(DrawState& state) const {
    state.Add(text), state.Add(style), state.Add(size), state.Add(pivot), state.Add(pixelsPerUnit);
    if (cache.IsUnsettled())
        state.MarkUnsettled();
}

std::unique_ptr<DrawItem> TextLabel::PrepareDraw(const CameraView& view) const {
    float alpha = std::clamp(style.color.a, 0.0f, 1.0f);
    if (text.empty() || alpha <= 0 || !(size.x > 0 && size.y > 0) || !(pixelsPerUnit > 0))
        return nullptr;

    float left = -pivot.x * size.x, top = (1 - pivot.y) * size.y;
    auto localToDevice =
        view.PlaneToDevice(GetTransform().LocalToWorldMatrix(),
                           {left + size.x / 2, top - size.y / 2}, std::max(size.x, size.y));
    if (!localToDevice)
        return nullptr;
    const cairo_matrix_t& a = *localToDevice;
    double s = std::sqrt(std::abs(a.xx * a.yy - a.xy * a.yx));  // device pixels per world unit

    // Text space: device-sized pixels, y down, origin at the box's top-left corner.
    cairo_matrix_t textToLocal, textToDevice;
    cairo_matrix_init(&textToLocal, 1 / s, 0, 0, -1 / s, left, top);
    cairo_matrix_multiply(&textToDevice, &textToLocal, &a);

    TextStyle scaled = TextPicture::ScaledStyle(style, s / pixelsPerUnit);
    double width = size.x * s, height = size.y * s, margin = TextPicture::Margin(scaled);
    int imageWidth = static_cast<int>(std::ceil(width + 2 * margin)) + 1;
    int imageHeight = static_cast<int>(std::ceil(height + 2 * margin)) + 1;
    if (static_cast<double>(imageWidth) * imageHeight > TextPicture::MAX_PIXELS) {
        Log::Warning("Text label too large on screen to draw: " + GetSceneObject().name);
        return nullptr;
    }

    const TextImageCache::Picture picture =
        cache.Get({text, &scaled, width, height, margin, TextPicture::PhaseOf(textToDevice),
                   imageWidth, imageHeight});
    if (!picture.image)
        return nullptr;
    return std::make_unique<ImageDraw>(
        ShareSurface(picture.image),
        TextPicture::ImageToDevice(textToDevice, picture.offsetX, picture.offsetY), 0, 0,
        imageWidth, imageHeight, alpha);
}

}  // namespace tollavex
