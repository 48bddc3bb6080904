#include "platform/render/MaskCoverage.h"

#include "platform/render/CameraView.h"
#include "platform/render/DrawItem.h"
#include "platform/render/SpriteMask.h"

namespace tollavex {

MaskCoverage::MaskCoverage(const CameraView& view, const std::vector<const SpriteMask*>& masks)
    : deviceRect(view.GetDeviceRect()), masks(masks) {
    for (const SpriteMask* mask : masks)
        coverage.push_back(mask->PrepareCoverage(view));
}

MaskCoverage::~MaskCoverage() = default;

cairo_surface_t* MaskCoverage::Get(int sortingLayerID, int sortingOrder, bool inside) {
    std::vector<int> covering;
    for (size_t i = 0; i < masks.size(); ++i)
        if (masks[i]->Covers(sortingLayerID, sortingOrder))
            covering.push_back(static_cast<int>(i));
    if (covering.empty())
        return nullptr;

    auto key = std::make_pair(covering, inside);
    if (auto found = surfaces.find(key); found != surfaces.end())
        return found->second.get();

    CairoSurfacePtr surface(
        cairo_image_surface_create(CAIRO_FORMAT_A8, deviceRect.width, deviceRect.height));
    CairoContextPtr cr(cairo_create(surface.get()));
    cairo_translate(cr.get(), -deviceRect.x, -deviceRect.y);
    if (!inside) {
        // Outside: full coverage with every mask's area taken away.
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr.get(), 0, 0, 0, 1);
        cairo_paint(cr.get());
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_DEST_OUT);
    }
    for (int i : covering)
        if (coverage[i])
            coverage[i]->Draw(cr.get());
    cr.reset();
    cairo_surface_flush(surface.get());
    return surfaces.emplace(key, std::move(surface)).first->second.get();
}

}  // namespace tollavex
