#include "platform/ui/RectTransformUtility.h"

#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace tollavex {

cairo_matrix_t RectTransformUtility::LocalToWorld2D(const Transform& transform) {
    Matrix4x4 m = transform.LocalToWorldMatrix();
    cairo_matrix_t out;
    cairo_matrix_init(&out, m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[3][0], m.m[3][1]);
    return out;
}

cairo_matrix_t RectTransformUtility::LocalToDevice(const Transform& transform, int screenHeight) {
    cairo_matrix_t world = LocalToWorld2D(transform), flip, out;
    cairo_matrix_init(&flip, 1, 0, 0, -1, 0, screenHeight);
    cairo_matrix_multiply(&out, &world, &flip);
    return out;
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(
    const RectTransform& rect, Vector2 screenPoint) {
    cairo_matrix_t toLocal = LocalToWorld2D(rect.GetTransform());
    if (cairo_matrix_invert(&toLocal) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    double x = screenPoint.x, y = screenPoint.y;
    cairo_matrix_transform_point(&toLocal, &x, &y);
    return Vector2{static_cast<float>(x), static_cast<float>(y)};
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        Vector2 screenPoint) {
    auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint);
    return local && rect.GetRect().Contains(*local);
}

}  // namespace tollavex
