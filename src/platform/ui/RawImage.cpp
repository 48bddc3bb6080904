#include "platform/ui/RawImage.h"

#include "platform/render/DrawState.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPictureDrawing.h"

namespace tollavex {

void RawImage::Draw(cairo_t* cr, const cairo_matrix_t& localToDevice, float alpha) {
    RectTransform* box = GetRectTransform();
    if (!texture || !box)
        return;
    float w = static_cast<float>(texture->GetWidth()), h = static_cast<float>(texture->GetHeight());
    Rect source{uvRect.x * w, uvRect.y * h, uvRect.width * w, uvRect.height * h};
    DrawUiPicture(cr, localToDevice, texture, source, box->GetRect(), color, color.a * alpha,
                  cache);
}

void RawImage::AddOwnDrawState(DrawState& state) const {
    state.Add(texture.get());
    state.Add(uvRect);
}

}  // namespace tollavex
