#include "platform/render/RenderTestKit.h"

#include <algorithm>
#include <cmath>

namespace tollavex::rendertest {

std::shared_ptr<Texture> SolidTexture(int width, int height, Color color) {
    auto texture = Texture::Create(width, height, "solid");
    texture->Fill(color);
    return texture;
}

std::shared_ptr<Texture> PatternTexture(int width, int height) {
    auto texture = Texture::Create(width, height, "pattern");
    CairoContextPtr context(cairo_create(texture->GetSurface()));
    cairo_t* cr = context.get();
    CairoPatternPtr gradient(cairo_pattern_create_linear(0, 0, width, height));
    cairo_pattern_add_color_stop_rgb(gradient.get(), 0, 0.95, 0.75, 0.2);
    cairo_pattern_add_color_stop_rgb(gradient.get(), 1, 0.6, 0.1, 0.35);
    cairo_set_source(cr, gradient.get());
    cairo_paint(cr);
    int cell = std::max(2, height / 8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    for (int y = 0; y < height; y += cell)
        for (int x = (y / cell) % 2 * cell; x < width; x += 2 * cell)
            cairo_rectangle(cr, x, y, cell, cell);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.1, 0.35, 0.85);
    cairo_arc(cr, width * 0.62, height * 0.55, height * 0.28, 0, 6.283185307);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, width * 0.3, 0);
    cairo_line_to(cr, 0, height * 0.3);
    cairo_close_path(cr);
    cairo_fill(cr);
    context.reset();
    texture->MarkDirty();
    return texture;
}

std::shared_ptr<Texture> DiscTexture(int size, Color color) {
    auto texture = Texture::Create(size, size, "disc");
    CairoContextPtr context(cairo_create(texture->GetSurface()));
    cairo_set_source_rgba(context.get(), color.r, color.g, color.b, color.a);
    cairo_arc(context.get(), size / 2.0, size / 2.0, size / 2.0 - 1, 0, 6.283185307);
    cairo_fill(context.get());
    context.reset();
    texture->MarkDirty();
    return texture;
}

std::shared_ptr<Sprite> SolidSprite(int width, int height, Color color) {
    return Sprite::Create(SolidTexture(width, height, color));
}

Camera& RenderScene::AddCamera(int width, int height, float orthographicSize, Vector3 position,
                               Color background) {
    auto& object = Kept().CreateObject("Camera");
    object.GetTransform().localPosition = position;
    auto& camera = object.AddComponent<Camera>();
    camera.orthographicSize = orthographicSize;
    camera.backgroundColor = background;
    camera.targetTexture = RenderTarget::Create(width, height, "target");
    return camera;
}

SpriteRenderer& RenderScene::AddSprite(std::shared_ptr<Sprite> sprite, Vector3 position,
                                       int sortingOrder, const std::string& name) {
    auto& object = Kept().CreateObject(name);
    object.GetTransform().localPosition = position;
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.sortingOrder = sortingOrder;
    return renderer;
}

Color PixelOf(const std::shared_ptr<RenderTarget>& target, int x, int y) {
    return target->GetTexture()->GetPixel(x, y);
}

bool Near(Color a, Color b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

}  // namespace tollavex::rendertest
