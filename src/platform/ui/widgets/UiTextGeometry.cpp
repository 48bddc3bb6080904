#include "platform/ui/widgets/UiTextGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/render/text/TextPicture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UiText.h"

namespace tollavex {

namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

double UiTextGeometry::PixelsPerUnit(const cairo_matrix_t& a) {
    return std::sqrt(std::abs(a.xx * a.yy - a.xy * a.yx));
}

std::optional<TextLayout::Hit> UiTextGeometry::HitTestScreenPoint(UiText& text,
                                                                  Vector2 screenPoint) {
    RectTransform* box = text.GetRectTransform();
    Canvas* canvas = text.GetCanvas();
    if (!box || !canvas || text.text.empty())
        return std::nullopt;
    const int screenHeight = static_cast<int>(canvas->GetScreenSize().y);
    const cairo_matrix_t localToDevice =
        RectTransformUtility::LocalToDevice(text.GetTransform(), screenHeight);
    const double s = PixelsPerUnit(localToDevice);
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, screenPoint);
    if (!(s > 1e-6) || !local)
        return std::nullopt;
    const Rect rect = box->GetRect();
    // Text space: device-sized pixels, y down, origin at the box's top-left corner.
    const TextStyle scaled = TextPicture::ScaledStyle(text.style, s);
    return TextLayout::HitTest(text.text, scaled, 0, 0, rect.width * s, rect.height * s,
                               (local->x - rect.x) * s, (rect.YMax() - local->y) * s);
}

Rect UiTextGeometry::CaretRect(const UiText& text, std::string_view shown, int index,
                               const cairo_matrix_t& localToDevice) {
    RectTransform* box = text.GetRectTransform();
    const double s = PixelsPerUnit(localToDevice);
    if (!box || !(s > 1e-6))
        return {};
    const Rect rect = box->GetRect();
    const TextStyle scaled = TextPicture::ScaledStyle(text.style, s);
    const TextLayout::Caret caret =
        TextLayout::CaretAt(shown, scaled, 0, 0, rect.width * s, rect.height * s, index);
    const float x = rect.x + static_cast<float>(caret.x / s);
    const float top = rect.YMax() - static_cast<float>(caret.y / s);
    const float height = static_cast<float>(caret.height / s);
    return {x, top - height, 0, height};
}

int ByteOffsetOfCharacter(std::string_view text, int characterIndex) {
    size_t i = 0;
    for (int n = 0; n < characterIndex && i < text.size(); ++n) {
        ++i;
        while (i < text.size() && IsContinuationByte(text[i]))
            ++i;
    }
    return static_cast<int>(i);
}

int CharacterIndexOfByte(std::string_view text, int byteOffset) {
    const size_t end = std::min(text.size(), static_cast<size_t>(std::max(byteOffset, 0)));
    return static_cast<int>(std::count_if(text.begin(),
                                          text.begin() + static_cast<std::ptrdiff_t>(end),
                                          [](char c) { return !IsContinuationByte(c); }));
}

}  // namespace tollavex
