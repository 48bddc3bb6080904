#include "platform/physics2d/Physics2D.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics2d/Collider2D.h"

namespace tollavex {

namespace {

std::vector<Scene*> QueriedScenes(SceneManager& scenes) {
    std::vector<Scene*> out = scenes.GetLoadedScenes();
    out.push_back(&scenes.GetKeptScene());
    return out;
}

// Also drops colliders that have been destroyed since.
void ForgetIgnored(std::vector<WeakRef<Collider2D>>& list, const Collider2D* other) {
    std::erase_if(list,
                  [&](const WeakRef<Collider2D>& r) { return r.Get() == other || r.IsNone(); });
}

}  // namespace

bool Physics2D::IsLayerInMask(int layer, uint32_t layerMask) {
    if (layer < 0 || layer > 31)
        return false;
    return (layerMask >> layer) & 1u;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(std::span<Scene* const> scenes, Vector2 point,
                                                    uint32_t layerMask) {
    struct Hit {
        Collider2D* collider;
        float z;
        size_t order;
    };
    std::vector<Hit> hits;
    size_t order = 0;
    for (Scene* scene : scenes) {
        if (!scene)
            continue;
        for (SceneObject* root : scene->GetRootObjects())
            for (Collider2D* c : root->GetComponentsInChildren<Collider2D>(false)) {
                ++order;
                if (!c->IsActiveAndEnabled())
                    continue;
                if (!IsLayerInMask(c->GetSceneObject().layer, layerMask))
                    continue;
                if (!c->OverlapPoint(point))
                    continue;
                hits.push_back({c, c->GetTransform().GetPosition().z, order});
            }
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.z != b.z)
            return a.z < b.z;
        return a.order > b.order;
    });
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits)
        out.push_back(h.collider);
    return out;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Scene& scene, Vector2 point,
                                                    uint32_t layerMask) {
    Scene* one[] = {&scene};
    return OverlapPointAll(std::span<Scene* const>(one), point, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(SceneManager& scenes, Vector2 point,
                                                    uint32_t layerMask) {
    return OverlapPointAll(QueriedScenes(scenes), point, layerMask);
}

Collider2D* Physics2D::OverlapPoint(std::span<Scene* const> scenes, Vector2 point,
                                    uint32_t layerMask) {
    auto all = OverlapPointAll(scenes, point, layerMask);
    return all.empty() ? nullptr : all.front();
}

Collider2D* Physics2D::OverlapPoint(Scene& scene, Vector2 point, uint32_t layerMask) {
    Scene* one[] = {&scene};
    return OverlapPoint(std::span<Scene* const>(one), point, layerMask);
}

Collider2D* Physics2D::OverlapPoint(SceneManager& scenes, Vector2 point, uint32_t layerMask) {
    return OverlapPoint(QueriedScenes(scenes), point, layerMask);
}

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    if (&a == &b)
        return;
    ForgetIgnored(a.ignoredColliders, &b);
    ForgetIgnored(b.ignoredColliders, &a);
    if (!ignore)
        return;
    a.ignoredColliders.emplace_back(b);
    b.ignoredColliders.emplace_back(a);
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
    return std::any_of(a.ignoredColliders.begin(), a.ignoredColliders.end(),
                       [&](const WeakRef<Collider2D>& r) { return r.Get() == &b; });
}

}  // namespace tollavex
