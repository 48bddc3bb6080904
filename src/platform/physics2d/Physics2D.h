#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Math.h"

namespace tollavex {

class Collider2D;
class Scene;
class SceneManager;

// Point queries over the colliders of scenes, and the record of collider pairs that ignore
// each other.
//
// Only enabled colliders on objects active in the hierarchy answer, and only when their
// object's layer is in `layerMask`. Hits come topmost first: nearest to the viewer (the
// smallest world z) first, and among equal z the one later in scene and hierarchy order,
// which is drawn over the earlier ones.
class Physics2D {
  public:
    Physics2D() = delete;

    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    static Collider2D* OverlapPoint(Scene& scene, Vector2 point, uint32_t layerMask = kAllLayers);
    static Collider2D* OverlapPoint(std::span<Scene* const> scenes, Vector2 point,
                                    uint32_t layerMask = kAllLayers);
    // Every loaded scene in load order, then the objects kept across loads.
    static Collider2D* OverlapPoint(SceneManager& scenes, Vector2 point,
                                    uint32_t layerMask = kAllLayers);

    static std::vector<Collider2D*> OverlapPointAll(Scene& scene, Vector2 point,
                                                    uint32_t layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapPointAll(std::span<Scene* const> scenes, Vector2 point,
                                                    uint32_t layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapPointAll(SceneManager& scenes, Vector2 point,
                                                    uint32_t layerMask = kAllLayers);

    // Symmetric: after IgnoreCollision(a, b) both GetIgnoreCollision(a, b) and (b, a) hold.
    // A collider paired with itself is left alone.
    static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);

    // Layers outside 0..31 are in no mask.
    static bool IsLayerInMask(int layer, uint32_t layerMask);
};

}  // namespace tollavex
