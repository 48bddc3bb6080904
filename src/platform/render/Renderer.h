#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"

namespace tollavex {

class CameraView;
class DrawItem;
class DrawState;

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Something a camera draws. Cameras draw renderers by sorting layer (in the SortingLayer
// table's order), then sortingOrder, then distance (farther first), and only those of
// enabled components on active objects whose layer is in the camera's culling mask.
class Renderer : public Component {
  public:
    int sortingLayerID = 0;
    int sortingOrder = 0;
    // The first one is the renderer's material; a sprite renderer runs it over its picture.
    std::vector<std::shared_ptr<Material>> materials;

    std::string GetSortingLayerName() const;
    // An unknown name is logged and changes nothing.
    void SetSortingLayerName(std::string_view name);

    std::shared_ptr<Material> GetMaterial() const {
        return materials.empty() ? nullptr : materials.front();
    }
    void SetMaterial(std::shared_ptr<Material> material);

    // The object's layer, which cameras filter by.
    int GetLayer() const;

    // World-space box around what the renderer draws; a point at its position when it draws
    // nothing.
    virtual Bounds GetBounds() const = 0;
    virtual SpriteMaskInteraction GetMaskInteraction() const { return SpriteMaskInteraction::None; }

    // Adds what decides the renderer's pixels: where it is, how it sorts, its materials and
    // its kind's own values (see DrawState).
    void AddDrawState(DrawState& state) const;

  protected:
    // The kind's own values; a kind that does not say is drawn again every frame.
    virtual void AddOwnDrawState(DrawState& state) const;

    friend class RenderPipeline;
    // Resolves what to draw for one camera render on the main thread; none draws nothing.
    virtual std::unique_ptr<DrawItem> PrepareDraw(const CameraView& view) const = 0;
};

}  // namespace tollavex
