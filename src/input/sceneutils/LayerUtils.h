#pragma once

#include <string_view>

namespace tollavex {

class SceneObject;

// Layer and sorting-layer changes over a whole hierarchy: the object and all its descendants,
// inactive ones included.
class LayerUtils {
  public:
    LayerUtils() = delete;

    // A layer outside 0..31 is refused for every object; the refusal is logged once.
    static void ChangeLayersRecursively(SceneObject& sceneObject, int layer);
    // By name through LayerMask::NameToLayer; an unknown name changes nothing.
    static void ChangeLayersRecursively(SceneObject& sceneObject, std::string_view layerName);

    // Every renderer below (sprite, mesh, trail and particle renderers, text labels; a sprite
    // mask with its front and back layers too). An id outside the SortingLayer table is
    // refused and logged once.
    static void ChangeSortingLayerRecursively(SceneObject& sceneObject, int sortingLayerID);
    // By name through SortingLayer::NameToID; an unknown name changes nothing.
    static void ChangeSortingLayerRecursively(SceneObject& sceneObject,
                                              std::string_view sortingLayerName);
};

}  // namespace tollavex
