#include "platform/ui/UiText.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/DrawItem.h"
#include "platform/render/DrawState.h"
#include "platform/render/text/TextPicture.h"
#include "platform/ui/RectTransform.h"

namespace tollavex {

void UiText::AddOwnDrawState(DrawState& state) const {
    state.Add(text), state.Add(style);
    if (cache.IsUnsettled())
        state.MarkUnsettled();
}

void UiText::Draw(cairo_t* cr, const cairo_matrix_t& localToDevice, float alpha) {
    RectTransform* box = GetRectTransform();
    float opacity = std::clamp(color.a * alpha, 0.0f, 1.0f);
    if (!box || text.empty() || !(opacity > 0))
        return;
    Rect rect = box->GetRect();
    if (!(rect.width > 0 && rect.height > 0))
        return;
    const cairo_matrix_t& a = localToDevice;
    double s = std::sqrt(std::abs(a.xx * a.yy - a.xy * a.yx));  // device pixels per canvas unit
    if (!(s > 1e-6))
        return;

    // Text space: device-sized pixels, y down, origin at the box's top-left corner.
    cairo_matrix_t textToLocal, textToDevice;
    cairo_matrix_init(&textToLocal, 1 / s, 0, 0, -1 / s, rect.x, rect.YMax());
    cairo_matrix_multiply(&textToDevice, &textToLocal, &a);

    TextStyle scaled = TextPicture::ScaledStyle(style, s);
    scaled.color = color.WithAlpha(1);
    double width = rect.width * s, height = rect.height * s, margin = TextPicture::Margin(scaled);
    int imageWidth = static_cast<int>(std::ceil(width + 2 * margin)) + 1;
    int imageHeight = static_cast<int>(std::ceil(height + 2 * margin)) + 1;
    if (static_cast<double>(imageWidth) * imageHeight > TextPicture::MAX_PIXELS) {
        if (!reportedTooLarge)
            Log::Warning("Interface text too large on screen to draw: " + GetSceneObject().name);
        reportedTooLarge = true;
        return;
    }

    const TextImageCache::Picture picture =
        cache.Get({text, &scaled, width, height, margin, TextPicture::PhaseOf(textToDevice),
                   imageWidth, imageHeight});
    if (!picture.image)
        return;
    ImageDraw(ShareSurface(picture.image),
              TextPicture::ImageToDevice(textToDevice, picture.offsetX, picture.offsetY), 0, 0,
              imageWidth, imageHeight, opacity)
        .Draw(cr);
}

}  // namespace tollavex
