#include "teams/editor/BoardFitter.h"

#include <algorithm>
#include <cmath>

#include "motion/animators/Moveable.h"
#include "motion/animators/Scalable.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace tollavex {

namespace {

// Changes smaller than this (world units, or scale) are not worth a glide.
constexpr float SETTLED = 1e-3f;

float LowestEdge(RectTransform& box) {
    const auto corners = box.GetWorldCorners();
    float lowest = corners[0].y;
    for (const Vector3& corner : corners)
        lowest = std::min(lowest, corner.y);
    return lowest;
}

float HighestEdge(RectTransform& box) {
    const auto corners = box.GetWorldCorners();
    float highest = corners[0].y;
    for (const Vector3& corner : corners)
        highest = std::max(highest, corner.y);
    return highest;
}

}  // namespace

std::optional<BoardFitter::Place> BoardFitter::Measure() const {
    Camera* view = camera.Get();
    RectTransform* top = above.Get();
    if (!view || !top || boardSize.x <= 0 || boardSize.y <= 0)
        return std::nullopt;
    // Screen pixels, origin bottom left, as the overlay canvas and the camera count them.
    const float topEdge = LowestEdge(*top);
    float bottomEdge = 0;
    if (RectTransform* bottom = below.Get())
        for (Transform* child : bottom->GetTransform().GetChildren())
            if (child->GetSceneObject().ActiveSelf())
                if (auto* box = child->GetSceneObject().GetComponent<RectTransform>())
                    bottomEdge = std::max(bottomEdge, HighestEdge(*box));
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
