#include "platform/render/Sprite.h"

#include "platform/engine/Log.h"

namespace tollavex {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) {
        Log::Error("Sprite without a texture");
        return nullptr;
    }
    constexpr float slack = 1e-3f;
    if (!(rect.width > 0 && rect.height > 0) || rect.x < -slack || rect.y < -slack ||
        rect.XMax() > texture->GetWidth() + slack || rect.YMax() > texture->GetHeight() + slack) {
        Log::Error("Sprite rectangle outside its texture " + texture->name);
        return nullptr;
    }
    if (!(pixelsPerUnit > 0)) {
        Log::Error("Sprite pixels per unit must be above 0");
        return nullptr;
    }
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) {
        Log::Error("Sprite without a texture");
        return nullptr;
    }
    Rect whole{0, 0, static_cast<float>(texture->GetWidth()),
               static_cast<float>(texture->GetHeight())};
    return Create(std::move(texture), whole, pivot, pixelsPerUnit);
}

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : name(texture ? texture->name : std::string()),
      texture(std::move(texture)),
      rect(rect),
      pivot(pivot),
      pixelsPerUnit(pixelsPerUnit) {}

Bounds Sprite::GetBounds() const {
    Vector2 size = GetSize();
    Vector3 min{-pivot.x * size.x, -pivot.y * size.y, 0};
    return Bounds::FromMinMax(min, min + Vector3{size.x, size.y, 0});
}

}  // namespace tollavex
