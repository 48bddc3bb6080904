#pragma once

#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace tollavex::rendertest {

std::shared_ptr<Texture> SolidTexture(int width, int height, Color color);

// An asymmetric test picture (gradient, checks, a disc and a corner marker) so that flips,
// rotation and scaling all show.
std::shared_ptr<Texture> PatternTexture(int width, int height);

// A disc of `color` with a soft edge on transparency, `size` pixels across.
std::shared_ptr<Texture> DiscTexture(int size, Color color);

// A sprite of a solid colour, `width` x `height` pixels at 100 pixels per unit.
std::shared_ptr<Sprite> SolidSprite(int width, int height, Color color);

// An engine with a kept-scene helper for building small scenes.
struct RenderScene {
    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60.0}};

    Scene& Kept() { return engine.Scenes().GetKeptScene(); }

    // An orthographic camera at (x, y, -10) drawing into a new target of width x height.
    Camera& AddCamera(int width, int height, float orthographicSize, Vector3 position = {0, 0, -10},
                      Color background = Color::Clear());

    SpriteRenderer& AddSprite(std::shared_ptr<Sprite> sprite, Vector3 position,
                              int sortingOrder = 0, const std::string& name = "Sprite");
};

// The straight colour of pixel (x, y), bottom-left origin.
Color PixelOf(const std::shared_ptr<RenderTarget>& target, int x, int y);

// Whether two colours differ by at most `tolerance` (0..1) in every channel.
bool Near(Color a, Color b, float tolerance = 2.0f / 255);

}  // namespace tollavex::rendertest
