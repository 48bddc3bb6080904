#include "platform/render/Renderer.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/DrawState.h"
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

void Renderer::AddDrawState(DrawState& state) const {
    state.Add(sortingLayerID), state.Add(sortingOrder), state.Add(GetLayer());
    state.Add(GetMaskInteraction());
    state.Add(GetTransform().LocalToWorldMatrix());
    state.Add(materials.size());
    for (const auto& material : materials) {
        state.Add(material ? material->GetRevision() : uint64_t{0});
        if (material)
            state.Add(material->color);
    }
    AddOwnDrawState(state);
}

void Renderer::AddOwnDrawState(DrawState& state) const {
    state.MarkUnsettled();
}

}  // namespace tollavex
