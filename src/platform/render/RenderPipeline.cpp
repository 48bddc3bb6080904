#include "platform/render/RenderPipeline.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawItem.h"
#include "platform/render/DrawState.h"
#include "platform/render/MaskCoverage.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteMask.h"

namespace tollavex {

namespace {

bool InCullingMask(const Camera& camera, const Renderer& renderer) {
    int layer = renderer.GetLayer();
    return layer >= 0 && layer < 32 && (camera.cullingMask >> layer & 1u);
}

// The masked item drawn into a group the size of its own box, then through the coverage.
void DrawMasked(cairo_t* cr, const DrawItem& item, cairo_surface_t* coverage,
                const RectInt& deviceRect) {
    DeviceBox box = item.GetDeviceBounds();
    cairo_save(cr);
    cairo_rectangle(cr, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    cairo_clip(cr);
    cairo_push_group(cr);
    item.Draw(cr);
    cairo_pop_group_to_source(cr);
    cairo_mask_surface(cr, coverage, deviceRect.x, deviceRect.y);
    cairo_restore(cr);
}

}  // namespace

RenderPipeline::RenderPipeline(Engine& engine) {
    std::vector<Scene*> scenes = engine.Scenes().GetLoadedScenes();
    scenes.push_back(&engine.Scenes().GetKeptScene());
    for (Scene* scene : scenes) {
        for (const auto& object : scene->GetAllObjects()) {
            if (!object->ActiveInHierarchy())
                continue;
            for (const auto& component : object->GetAllComponents()) {
                if (!component->IsActiveAndEnabled())
                    continue;
                if (auto* mask = dynamic_cast<SpriteMask*>(component.get()))
                    masks.push_back(mask);
                else if (auto* renderer = dynamic_cast<Renderer*>(component.get()))
                    renderers.push_back(renderer);
                else if (auto* camera = dynamic_cast<Camera*>(component.get()))
                    cameras.push_back(camera);
            }
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

void RenderPipeline::Render(Camera& camera, Texture* screen) {
    Texture* target = camera.targetTexture ? camera.targetTexture->GetTexture().get() : screen;
    if (!target)
        return;
    CameraView view(camera, target->GetWidth(), target->GetHeight());
    RectInt rect = view.GetDeviceRect();
    if (rect.IsEmpty())
        return;

    CairoContextPtr context(cairo_create(target->GetSurface()));
    cairo_t* cr = context.get();
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cr);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color& c = camera.backgroundColor;
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }

    const Seen seen = Collect(camera, view);
    MaskCoverage coverage(view, seen.masks);
    for (const Renderer* renderer : seen.renderers) {
        auto item = renderer->PrepareDraw(view);
        if (!item)
            continue;
        SpriteMaskInteraction interaction = renderer->GetMaskInteraction();
        if (interaction == SpriteMaskInteraction::None) {
            item->Draw(cr);
            continue;
        }
        bool inside = interaction == SpriteMaskInteraction::VisibleInsideMask;
        cairo_surface_t* mask =
            coverage.Get(renderer->sortingLayerID, renderer->sortingOrder, inside);
        // No mask over it: nothing is inside one, everything is outside.
        if (!mask) {
            if (!inside)
                item->Draw(cr);
            continue;
        }
        DrawMasked(cr, *item, mask, rect);
    }

    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        Log::Error(std::string("Drawing failed: ") + cairo_status_to_string(cairo_status(cr)));
    context.reset();
    target->MarkDirty();
}

RenderPipeline::Seen RenderPipeline::Collect(const Camera& camera, const CameraView& view) const {
    struct Entry {
        const Renderer* renderer;
        int layerValue;
        float depth;
    };
    std::vector<Entry> visible;
    for (Renderer* r : renderers) {
        if (!InCullingMask(camera, *r))
            continue;
        Bounds bounds = r->GetBounds();
        if (!view.MayShow(bounds))
            continue;
        visible.push_back({r, SortingLayer::GetLayerValueFromID(r->sortingLayerID),
                           view.GetDepth(bounds.center)});
    }
    std::stable_sort(visible.begin(), visible.end(), [](const Entry& a, const Entry& b) {
        return std::tuple(a.layerValue, a.renderer->sortingOrder, -a.depth) <
               std::tuple(b.layerValue, b.renderer->sortingOrder, -b.depth);
    });
    Seen seen;
    for (const Entry& entry : visible)
        seen.renderers.push_back(entry.renderer);
    for (const SpriteMask* mask : masks)
        if (InCullingMask(camera, *mask) && mask->sprite)
            seen.masks.push_back(mask);
    return seen;
}

void RenderPipeline::AddDrawState(const Camera& camera, const Texture* screen,
                                  DrawState& state) const {
    const Texture* target =
        camera.targetTexture ? camera.targetTexture->GetTexture().get() : screen;
    state.Add(target != nullptr);
    if (!target)
        return;
    state.Add(target->GetWidth()), state.Add(target->GetHeight());
    state.Add(camera.orthographic), state.Add(camera.orthographicSize);
    state.Add(camera.fieldOfView), state.Add(camera.nearClipPlane), state.Add(camera.farClipPlane);
    state.Add(camera.rect), state.Add(camera.cullingMask), state.Add(camera.clearFlags);
    state.Add(camera.backgroundColor), state.Add(camera.depth);
    state.Add(camera.GetTransform().LocalToWorldMatrix());
    CameraView view(camera, target->GetWidth(), target->GetHeight());
    if (view.GetDeviceRect().IsEmpty())
        return;
    const Seen seen = Collect(camera, view);
    state.Add(seen.renderers.size());
    for (const Renderer* renderer : seen.renderers)
        renderer->AddDrawState(state);
    state.Add(seen.masks.size());
    for (const SpriteMask* mask : seen.masks)
        mask->AddDrawState(state);
}

}  // namespace tollavex
