#pragma once

#include <limits>

namespace tollavex {

class SceneObject;

// Drawing-order shifts over whole hierarchies (the object and all its descendants, inactive
// ones included). Every renderer counts: sprite, mesh, trail and particle renderers and text
// labels by their sorting order, a sprite mask by its back and front orders.
//
// Orders saturate at the limits of int instead of wrapping around.
class SpriteSortingOrderUtils {
  public:
    SpriteSortingOrderUtils() = delete;

    // What the getters give when there is nothing to read.
    static constexpr int kNoSortingOrder = std::numeric_limits<int>::max();

    static void SetSortingOrderRecursively(SceneObject& sceneObject, int changeSortingOrderBy);
    // Shifts the hierarchy so that its lowest order becomes `minSortingOrder`.
    static void SetMinSortingOrderRecursively(SceneObject& sceneObject, int minSortingOrder);
    // A sprite mask counts with its back order; kNoSortingOrder when there is no renderer.
    static int GetMinSortingOrderRecursively(SceneObject& sceneObject);
    // A sprite mask counts with its front order; the lowest int when there is no renderer.
    static int GetMaxSortingOrderRecursively(SceneObject& sceneObject);

    // The order of the first renderer of that kind on the object itself; kNoSortingOrder
    // when there is none.
    static int GetSpriteRendererSortingOrder(const SceneObject& sceneObject);
    static int GetMeshRendererSortingOrder(const SceneObject& sceneObject);
    static int GetTrailRendererSortingOrder(const SceneObject& sceneObject);
    // The back order.
    static int GetSpriteMaskMinSortingOrder(const SceneObject& sceneObject);
    static int GetParticleSystemSortingOrder(const SceneObject& sceneObject);

    // Shift every renderer of that kind on the object itself.
    static void SetToSpriteRenderer(SceneObject& sceneObject, int changeSortingOrderBy);
    static void SetToMeshRenderer(SceneObject& sceneObject, int changeSortingOrderBy);
    static void SetToTrailRenderer(SceneObject& sceneObject, int changeSortingOrderBy);
    static void SetToSpriteMask(SceneObject& sceneObject, int changeSortingOrderBy);
    static void SetToParticleSystemRenderer(SceneObject& sceneObject, int changeSortingOrderBy);

    // newOrder + initOrder, saturated.
    static int GetOrderValue(int newOrder, int initOrder);
};

}  // namespace tollavex
