#include "platform/render/RenderTarget.h"

#include "platform/engine/Log.h"
#include "platform/render/Material.h"

namespace tollavex {

std::shared_ptr<RenderTarget> RenderTarget::Create(int width, int height, std::string name) {
    auto pixels = Texture::Create(width, height, std::move(name));
    if (!pixels)
        return nullptr;
    return std::make_shared<RenderTarget>(std::move(pixels));
}

RenderTarget::RenderTarget(std::shared_ptr<Texture> texture)
    : pixels(std::move(texture)),
      width(pixels->GetWidth()),
      height(pixels->GetHeight()),
      name(pixels->name) {}

const std::shared_ptr<Texture>& RenderTarget::GetTexture() {
    if (!pixels)
        pixels = Texture::Create(width, height, name);
    return pixels;
}

std::shared_ptr<Texture> RenderTarget::ReadPixels(RectInt rect) {
    RectInt clipped = rect.Intersect({0, 0, width, height});
    if (clipped.IsEmpty()) {
        Log::Warning("ReadPixels outside the render target");
        return nullptr;
    }
    return GetTexture()->Crop(clipped);
}

void RenderTarget::Clear(Color color) {
    GetTexture()->Fill(color);
}

void RenderTarget::Blit(const Texture& source, const Material* material) {
    std::shared_ptr<Texture> passed;
    if (material) {
        passed = material->Apply(source);
        if (!passed)
            Log::Warning("Blit: the material's pass failed; drawing the source as it is");
    }
    const Texture& from = passed ? *passed : source;
    Texture& to = *GetTexture();
    CairoContextPtr cr(cairo_create(to.GetSurface()));
    cairo_scale(cr.get(), static_cast<double>(width) / from.GetWidth(),
                static_cast<double>(height) / from.GetHeight());
    cairo_set_source_surface(cr.get(), from.GetSurface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    cr.reset();
    to.MarkDirty();
}

}  // namespace tollavex
