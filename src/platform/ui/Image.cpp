#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/render/DrawState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPictureDrawing.h"

namespace tollavex {

Rect Image::GetDrawRect() const {
    RectTransform* box = GetRectTransform();
    if (!box)
        return {};
    Rect rect = box->GetRect();
    if (!preserveAspect || !sprite)
        return rect;
    Rect source = sprite->GetRect();
    if (!(source.width > 0 && source.height > 0 && rect.width > 0 && rect.height > 0))
        return rect;
    Vector2 pivot = box->GetPivot();
    float spriteRatio = source.width / source.height, boxRatio = rect.width / rect.height;
    if (spriteRatio > boxRatio) {
        float height = rect.width / spriteRatio;
        rect.y += (rect.height - height) * pivot.y;
        rect.height = height;
    } else {
        float width = rect.height * spriteRatio;
        rect.x += (rect.width - width) * pivot.x;
        rect.width = width;
    }
    return rect;
}

void Image::SetNativeSize() {
    RectTransform* box = GetRectTransform();
    if (!box || !sprite)
        return;
    Canvas* canvas = GetCanvas();
    float reference = canvas ? canvas->referencePixelsPerUnit : Sprite::DEFAULT_PIXELS_PER_UNIT;
    float texelsPerUnit = sprite->GetPixelsPerUnit() / reference;
    Rect source = sprite->GetRect();
    box->SetAnchorMax(box->GetAnchorMin());
    box->SetSizeDelta({source.width / texelsPerUnit, source.height / texelsPerUnit});
}

bool Image::CoversOpaquely(const cairo_matrix_t& localToDevice, int width, int height) const {
    if (sprite || !(color.a >= 1) || localToDevice.xy != 0 || localToDevice.yx != 0)
        return false;
    Rect rect = GetDrawRect();
    double x0 = rect.x, y0 = rect.y, x1 = rect.XMax(), y1 = rect.YMax();
    cairo_matrix_transform_point(&localToDevice, &x0, &y0);
    cairo_matrix_transform_point(&localToDevice, &x1, &y1);
    return std::min(x0, x1) <= 0 && std::min(y0, y1) <= 0 && std::max(x0, x1) >= width &&
           std::max(y0, y1) >= height;
}

void Image::AddOwnDrawState(DrawState& state) const {
    state.Add(sprite.get());
    state.Add(preserveAspect);
}

void Image::Draw(cairo_t* cr, const cairo_matrix_t& localToDevice, float alpha) {
    Rect target = GetDrawRect();
    if (!sprite) {
        FillUiRect(cr, localToDevice, target, color.WithAlpha(color.a * alpha));
        return;
    }
    DrawUiPicture(cr, localToDevice, sprite->GetTexture(), sprite->GetRect(), target, color,
                  color.a * alpha, cache);
}

}  // namespace tollavex
