#include "core/loading/LoadingSpinner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/render/DrawState.h"
#include "platform/ui/RectTransform.h"

namespace tollavex {

void LoadingSpinner::Awake() {
    Graphic::Awake();
    // The backdrop takes the pointer; the spinner only shows.
    raycastTarget = false;
}

void LoadingSpinner::Update() {
    turn += static_cast<float>(GetEngine().Time().deltaTime) * turnsPerSecond;
    turn -= std::floor(turn);
}

void LoadingSpinner::AddOwnDrawState(DrawState& state) const {
    state.Add(turn), state.Add(ringRadius), state.Add(dotRadius);
}

void LoadingSpinner::Draw(cairo_t* cr, const cairo_matrix_t& localToDevice, float alpha) {
    RectTransform* box = GetRectTransform();
    if (!box)
        return;
    const Rect rect = box->GetRect();
    const double side = std::min(rect.width, rect.height);
    if (!(side > 0))
        return;
    const double cx = rect.x + rect.width / 2.0, cy = rect.y + rect.height / 2.0;
    const double ring = side * ringRadius, dot = side * dotRadius;
    const double step = 2 * std::numbers::pi / DOT_COUNT;
    // Local space is y up: clockwise is a falling angle.
    const double lead = std::numbers::pi / 2 - 2 * std::numbers::pi * turn;
    cairo_save(cr);
    cairo_transform(cr, &localToDevice);
    for (int i = 0; i < DOT_COUNT; ++i) {
        // Dot 0 leads at full strength; the ones behind it fade into a tail.
        const double angle = lead + i * step;
        const double strength = 1.0 - static_cast<double>(i) / DOT_COUNT;
        cairo_new_path(cr);
        cairo_arc(cr, cx + ring * std::cos(angle), cy + ring * std::sin(angle),
                  dot * (0.6 + 0.4 * strength), 0, 2 * std::numbers::pi);
        cairo_set_source_rgba(cr, color.r, color.g, color.b,
                              std::clamp(color.a * alpha * strength, 0.0, 1.0));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace tollavex
