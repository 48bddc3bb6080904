#pragma once

#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

namespace tollavex {

// A drawable rectangle of a texture: its pixels (bottom-left origin), a pivot normalised to
// the rectangle (0,0 bottom left, 1,1 top right) and how many pixels make one world unit.
class Sprite {
  public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100;

    // None, with a log line, without a texture, with an empty rectangle or one outside the
    // texture, or with pixels per unit not above 0.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT);
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT);

    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit);

    std::string name;

    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    Rect GetRect() const { return rect; }
    Vector2 GetPivot() const { return pivot; }
    float GetPixelsPerUnit() const { return pixelsPerUnit; }
    // World size at scale 1: the rectangle's size over pixels per unit.
    Vector2 GetSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    // Local box around the pivot, z extent 0.
    Bounds GetBounds() const;

  private:
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vector2 pivot;
    float pixelsPerUnit;
};

}  // namespace tollavex
