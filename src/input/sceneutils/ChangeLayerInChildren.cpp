#include "input/sceneutils/ChangeLayerInChildren.h"

#include "input/sceneutils/LayerUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SortingLayer.h"

namespace tollavex {

void ChangeLayerInChildren::Awake() {
    LookUpLayer();
    if (layer >= 0)
        LayerUtils::ChangeLayersRecursively(GetSceneObject(), layer);
}

void ChangeLayerInChildren::Update() {
    if (layerName != lookedUpName)
        LookUpLayer();
    if (layer >= 0 && GetSceneObject().layer != layer)
        LayerUtils::ChangeLayersRecursively(GetSceneObject(), layer);
}

void ChangeLayerInChildren::LookUpLayer() {
    lookedUpName = layerName;
    layer = LayerMask::NameToLayer(layerName);
    // Logged here, once per name, rather than on every frame the layer cannot be applied.
    if (!layerName.empty() && layer < 0)
        Log::Warning("Unknown layer \"" + layerName + "\" on " + GetSceneObject().name);
}

}  // namespace tollavex
