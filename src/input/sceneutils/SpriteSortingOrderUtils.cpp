#include "input/sceneutils/SpriteSortingOrderUtils.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "platform/engine/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace tollavex {

namespace {

int Saturate(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

void ForEachBelow(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
    visit(object);
    for (Transform* child : object.GetTransform().GetChildren())
        ForEachBelow(child->GetSceneObject(), visit);
}

void Shift(Renderer& renderer, int by) {
    if (auto* mask = dynamic_cast<SpriteMask*>(&renderer)) {
        // Nothing ties the two ends of the range together, so the order of the shifts does
        // not matter here.
        mask->backSortingOrder = SpriteSortingOrderUtils::GetOrderValue(mask->backSortingOrder, by);
        mask->frontSortingOrder =
            SpriteSortingOrderUtils::GetOrderValue(mask->frontSortingOrder, by);
        return;
    }
    renderer.sortingOrder = SpriteSortingOrderUtils::GetOrderValue(renderer.sortingOrder, by);
}

int LowestOrder(const Renderer& renderer) {
    if (auto* mask = dynamic_cast<const SpriteMask*>(&renderer))
        return mask->backSortingOrder;
    return renderer.sortingOrder;
}

int HighestOrder(const Renderer& renderer) {
    if (auto* mask = dynamic_cast<const SpriteMask*>(&renderer))
        return mask->frontSortingOrder;
    return renderer.sortingOrder;
}

template <typename T>
int OrderOfFirst(const SceneObject& object) {
    const T* renderer = object.GetComponent<T>();
    return renderer ? LowestOrder(*renderer) : SpriteSortingOrderUtils::kNoSortingOrder;
}

template <typename T>
void ShiftAll(SceneObject& object, int by) {
    for (T* renderer : object.GetComponents<T>())
        Shift(*renderer, by);
}

}  // namespace

int SpriteSortingOrderUtils::GetOrderValue(int newOrder, int initOrder) {
    return Saturate(int64_t(newOrder) + initOrder);
}

void SpriteSortingOrderUtils::SetSortingOrderRecursively(SceneObject& sceneObject,
                                                         int changeSortingOrderBy) {
    ForEachBelow(sceneObject, [&](SceneObject& o) { ShiftAll<Renderer>(o, changeSortingOrderBy); });
}

void SpriteSortingOrderUtils::SetMinSortingOrderRecursively(SceneObject& sceneObject,
                                                            int minSortingOrder) {
    const int current = GetMinSortingOrderRecursively(sceneObject);
    SetSortingOrderRecursively(sceneObject, Saturate(int64_t(minSortingOrder) - current));
}

int SpriteSortingOrderUtils::GetMinSortingOrderRecursively(SceneObject& sceneObject) {
    int lowest = kNoSortingOrder;
    ForEachBelow(sceneObject, [&](SceneObject& o) {
        for (Renderer* r : o.GetComponents<Renderer>())
            lowest = std::min(lowest, LowestOrder(*r));
    });
    return lowest;
}

int SpriteSortingOrderUtils::GetMaxSortingOrderRecursively(SceneObject& sceneObject) {
    int highest = std::numeric_limits<int>::min();
    ForEachBelow(sceneObject, [&](SceneObject& o) {
        for (Renderer* r : o.GetComponents<Renderer>())
            highest = std::max(highest, HighestOrder(*r));
    });
    return highest;
}

int SpriteSortingOrderUtils::GetSpriteRendererSortingOrder(const SceneObject& sceneObject) {
    return OrderOfFirst<SpriteRenderer>(sceneObject);
}
int SpriteSortingOrderUtils::GetMeshRendererSortingOrder(const SceneObject& sceneObject) {
    return OrderOfFirst<MeshRenderer>(sceneObject);
}
int SpriteSortingOrderUtils::GetTrailRendererSortingOrder(const SceneObject& sceneObject) {
    return OrderOfFirst<TrailRenderer>(sceneObject);
}
int SpriteSortingOrderUtils::GetSpriteMaskMinSortingOrder(const SceneObject& sceneObject) {
    return OrderOfFirst<SpriteMask>(sceneObject);
}
int SpriteSortingOrderUtils::GetParticleSystemSortingOrder(const SceneObject& sceneObject) {
    return OrderOfFirst<ParticleRenderer>(sceneObject);
}

void SpriteSortingOrderUtils::SetToSpriteRenderer(SceneObject& sceneObject, int by) {
    ShiftAll<SpriteRenderer>(sceneObject, by);
}
void SpriteSortingOrderUtils::SetToMeshRenderer(SceneObject& sceneObject, int by) {
    ShiftAll<MeshRenderer>(sceneObject, by);
}
void SpriteSortingOrderUtils::SetToTrailRenderer(SceneObject& sceneObject, int by) {
    ShiftAll<TrailRenderer>(sceneObject, by);
}
void SpriteSortingOrderUtils::SetToSpriteMask(SceneObject& sceneObject, int by) {
    ShiftAll<SpriteMask>(sceneObject, by);
}
void SpriteSortingOrderUtils::SetToParticleSystemRenderer(SceneObject& sceneObject, int by) {
    ShiftAll<ParticleRenderer>(sceneObject, by);
}

}  // namespace tollavex
