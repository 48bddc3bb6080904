#include "platform/render/Renderer.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SortingLayer.h"

namespace tollavex {

std::string Renderer::GetSortingLayerName() const {
    return SortingLayer::IDToName(sortingLayerID);
}

void Renderer::SetSortingLayerName(std::string_view name) {
    int id = SortingLayer::NameToID(name);
    if (id < 0) {
        Log::Warning("Unknown sorting layer " + std::string(name));
        return;
    }
    sortingLayerID = id;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    if (materials.empty())
        materials.push_back(std::move(material));
    else
        materials.front() = std::move(material);
}

int Renderer::GetLayer() const {
    return GetSceneObject().layer;
}

}  // namespace tollavex
