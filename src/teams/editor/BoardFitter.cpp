#include "teams/editor/BoardFitter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "motion/animators/Moveable.h"
#include "motion/animators/Scalable.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace tollavex {

namespace {

// Changes smaller than this (world units, or scale) are not worth a glide.
constexpr float SETTLED = 1e-3f;

// The box's lowest and highest edge on the screen.
std::pair<float, float> VerticalExtent(RectTransform& box) {
    const auto corners = box.GetWorldCorners();
    auto [low, high] = std::minmax_element(corners.begin(), corners.end(),
                                           [](Vector3 a, Vector3 b) { return a.y < b.y; });
    return {low->y, high->y};
}

}  // namespace

std::optional<BoardFitter::Place> BoardFitter::Measure() const {
    Camera* view = camera.Get();
    RectTransform* top = above.Get();
    if (!view || !top || boardSize.x <= 0 || boardSize.y <= 0)
        return std::nullopt;
    // Screen pixels, origin bottom left, as the overlay canvas and the camera count them.
    const float topEdge = VerticalExtent(*top).first;
    float bottomEdge = 0;
    if (RectTransform* bottom = below.Get())
        for (Transform* child : bottom->GetTransform().GetChildren())
            if (child->GetSceneObject().ActiveSelf())
                if (auto* box = child->GetSceneObject().GetComponent<RectTransform>())
                    bottomEdge = std::max(bottomEdge, VerticalExtent(*box).second);
    const float width = static_cast<float>(view->GetPixelWidth());
    const Vector3 lowLeft = view->ScreenToWorldPoint({0, bottomEdge, 0});
    const Vector3 highRight = view->ScreenToWorldPoint({width, topEdge, 0});
    const float freeWidth = highRight.x - lowLeft.x - 2 * margin;
    const float freeHeight = highRight.y - lowLeft.y - 2 * margin;
    if (freeWidth <= 0 || freeHeight <= 0)
        return std::nullopt;
    Place place;
    place.scale = std::min({1.0f, freeWidth / boardSize.x, freeHeight / boardSize.y});
    place.centre = {(lowLeft.x + highRight.x) / 2, (lowLeft.y + highRight.y) / 2};
    return place;
}

void BoardFitter::LateUpdate() {
    const std::optional<Place> wanted = Measure();
    Moveable* moveable = boardMoveable.Get();
    Scalable* scalable = boardScalable.Get();
    if (!wanted || !moveable || !scalable)
        return;
    if (target && std::abs(target->scale - wanted->scale) < SETTLED &&
        std::abs(target->centre.x - wanted->centre.x) < SETTLED &&
        std::abs(target->centre.y - wanted->centre.y) < SETTLED)
        return;
    // The first place is taken at once; later ones are glided to.
    const float duration = target ? GLIDE_SECONDS : 0;
    target = wanted;
    const float z = moveable->GetTransform().GetPosition().z;
    moveable->Move(wanted->centre.x, wanted->centre.y, z, duration, TransformScope::GLOBAL,
                   EaseEquations::easeOutFunction);
    scalable->ScaleTo(wanted->scale, wanted->scale, 1, duration, EaseEquations::easeOutFunction);
}

}  // namespace tollavex
