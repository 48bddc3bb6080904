#include "input/sceneutils/LayerUtils.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteMask.h"

namespace tollavex {

namespace {

bool IsValidLayer(int layer) {
    return layer >= 0 && layer < LayerMask::LAYER_COUNT;
}

void SetLayerBelow(SceneObject& object, int layer) {
    object.layer = layer;
    for (Transform* child : object.GetTransform().GetChildren())
        SetLayerBelow(child->GetSceneObject(), layer);
}

void SetSortingLayerBelow(SceneObject& object, int id) {
    for (Renderer* renderer : object.GetComponents<Renderer>()) {
        renderer->sortingLayerID = id;
        if (auto* mask = dynamic_cast<SpriteMask*>(renderer)) {
            mask->frontSortingLayerID = id;
            mask->backSortingLayerID = id;
        }
    }
    for (Transform* child : object.GetTransform().GetChildren())
        SetSortingLayerBelow(child->GetSceneObject(), id);
}

}  // namespace

void LayerUtils::ChangeLayersRecursively(SceneObject& sceneObject, int layer) {
    if (!IsValidLayer(layer)) {
        Log::Warning("Layer " + std::to_string(layer) + " refused for the hierarchy of " +
                     sceneObject.name);
        return;
    }
    SetLayerBelow(sceneObject, layer);
}

void LayerUtils::ChangeLayersRecursively(SceneObject& sceneObject, std::string_view layerName) {
    const int layer = LayerMask::NameToLayer(layerName);
    if (!IsValidLayer(layer)) {
        Log::Warning("Unknown layer \"" + std::string(layerName) + "\" for the hierarchy of " +
                     sceneObject.name);
        return;
    }
    SetLayerBelow(sceneObject, layer);
}

void LayerUtils::ChangeSortingLayerRecursively(SceneObject& sceneObject, int sortingLayerID) {
    if (!SortingLayer::IsValid(sortingLayerID)) {
        Log::Warning("Sorting layer " + std::to_string(sortingLayerID) +
                     " refused for the hierarchy of " + sceneObject.name);
        return;
    }
    SetSortingLayerBelow(sceneObject, sortingLayerID);
}

void LayerUtils::ChangeSortingLayerRecursively(SceneObject& sceneObject,
                                               std::string_view sortingLayerName) {
    const int id = SortingLayer::NameToID(sortingLayerName);
    if (id < 0) {
        Log::Warning("Unknown sorting layer \"" + std::string(sortingLayerName) +
                     "\" for the hierarchy of " + sceneObject.name);
        return;
    }
    SetSortingLayerBelow(sceneObject, id);
}

}  // namespace tollavex
