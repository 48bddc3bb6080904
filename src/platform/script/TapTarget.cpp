#include "platform/script/TapTarget.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"

namespace tollavex {

namespace {

std::vector<Scene*> ScenesToSearch(Engine& engine) {
    auto scenes = engine.Scenes().GetLoadedScenes();
    scenes.push_back(&engine.Scenes().GetKeptScene());
    return scenes;
}

// Every object at `path` below `object`, active ones first at each step: where siblings share
// a name (the cells of a list) a script should reach one that shows.
void FindBelow(SceneObject& object, std::string_view path, std::vector<SceneObject*>& found) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    for (bool wantActive : {true, false}) {
        for (Transform* child : object.GetTransform().GetChildren()) {
            SceneObject& candidate = child->GetSceneObject();
            if (candidate.name != name || candidate.ActiveInHierarchy() != wantActive)
                continue;
            if (slash == std::string_view::npos)
                found.push_back(&candidate);
            else
                FindBelow(candidate, path.substr(slash + 1), found);
        }
    }
}

std::vector<SceneObject*> FindInScene(const Scene& scene, std::string_view path) {
    std::vector<SceneObject*> found;
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (SceneObject* root : scene.GetRootObjects()) {
        if (root->name != rootName)
            continue;
        if (slash == std::string_view::npos)
            found.push_back(root);
        else
            FindBelow(*root, path.substr(slash + 1), found);
    }
    return found;
}

Vector3 ColliderCentre(const Collider2D& collider) {
    Vector2 local = collider.offset;
    if (const auto* polygon = dynamic_cast<const PolygonCollider2D*>(&collider);
        polygon && !polygon->points.empty()) {
        Vector2 lo = polygon->points.front(), hi = lo;
        for (Vector2 p : polygon->points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        local = local + (lo + hi) * 0.5f;
    }
    return collider.GetTransform().TransformPoint({local.x, local.y, 0});
}

std::optional<Vector3> WorldCentreOf(SceneObject& object) {
    for (auto* collider : object.GetComponents<Collider2D>())
        if (collider->IsActiveAndEnabled())
            return ColliderCentre(*collider);

    auto boundsOf = [](const std::vector<Renderer*>& renderers) -> std::optional<Vector3> {
        std::optional<Bounds> all;
        for (auto* renderer : renderers) {
            if (!renderer->IsActiveAndEnabled())
                continue;
            Bounds b = renderer->GetBounds();
            if (all)
                all->Encapsulate(b);
            else
                all = b;
        }
        if (!all)
            return std::nullopt;
        return all->center;
    };
    if (auto own = boundsOf(object.GetComponents<Renderer>()))
        return own;
    return boundsOf(object.GetComponentsInChildren<Renderer>());
}

// The root canvas drawing an interface object; none outside an active, enabled canvas.
Canvas* DrawingCanvas(SceneObject& object) {
    if (!object.GetComponent<RectTransform>())
        return nullptr;
    Canvas* canvas = object.GetComponentInParent<Canvas>();
    canvas = canvas ? canvas->GetRootCanvas() : nullptr;
    return canvas && canvas->IsActiveAndEnabled() ? canvas : nullptr;
}

// The centre of an interface object's box on the screen: overlay canvases live in screen
// pixels, so no camera is involved. None when the centre lies off the screen.
std::optional<Vector2> InterfaceScreenPoint(Canvas& canvas, SceneObject& object,
                                            std::string& whyNot) {
    canvas.UpdateLayout();
    const auto corners = object.GetComponent<RectTransform>()->GetWorldCorners();
    const Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    const Vector2 screen = canvas.GetScreenSize();
    if (centre.x < 0 || centre.y < 0 || centre.x >= screen.x || centre.y >= screen.y) {
        whyNot = "its box lies off the screen";
        return std::nullopt;
    }
    return centre;
}

bool ReadsOnInterface(SceneObject& object, std::string_view text) {
    const auto labels = object.GetComponents<UiText>();
    const bool reads = std::any_of(labels.begin(), labels.end(), [&](UiText* label) {
        return label->IsActiveAndEnabled() && label->text == text && label->color.a > 0;
    });
    return reads && CanvasGroup::GetAlphaInHierarchy(object) > 0;
}

bool Shows(const Camera& camera, Vector3 screen) {
    const RectInt pixels = camera.GetPixelRect();
    const bool inside = screen.x >= pixels.x && screen.x < pixels.x + pixels.width &&
                        screen.y >= pixels.y && screen.y < pixels.y + pixels.height;
    return inside && screen.z >= camera.nearClipPlane && screen.z <= camera.farClipPlane;
}

}  // namespace

SceneObject* TapTarget::FindByPath(Engine& engine, std::string_view path) {
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 >= path.size())
        return nullptr;
    const std::string_view sceneName = path.substr(0, slash);
    const std::string_view objectPath = path.substr(slash + 1);
    for (Scene* scene : ScenesToSearch(engine)) {
        if (scene->GetName() != sceneName || scene->IsUnloading())
            continue;
        std::vector<SceneObject*> found = FindInScene(*scene, objectPath);
        std::erase_if(found, [](SceneObject* object) { return object->IsDestroyRequested(); });
        if (found.empty())
            continue;
        // Of objects sharing the path, the first one a finger could touch now.
        for (SceneObject* object : found)
            if (ScreenPointOf(engine, *object, nullptr))
                return object;
        return found.front();
    }
    return nullptr;
}

std::vector<SceneObject*> TapTarget::FindVisibleLabels(Engine& engine, std::string_view text) {
    std::vector<SceneObject*> out;
    for (Scene* scene : ScenesToSearch(engine)) {
        for (const auto& object : scene->GetAllObjects()) {
            if (!object->ActiveInHierarchy() || object->IsDestroyRequested())
                continue;
            const auto labels = object->GetComponents<TextLabel>();
            const bool reads = std::any_of(labels.begin(), labels.end(),
                                           [&](TextLabel* label) {
                                               return label->IsActiveAndEnabled() &&
                                                      label->text == text &&
                                                      label->GetColor().a > 0;
                                           }) ||
                               ReadsOnInterface(*object, text);
            if (reads && ScreenPointOf(engine, *object, nullptr))
                out.push_back(object.get());
        }
    }
    return out;
}

std::optional<Vector2> TapTarget::ScreenPointOf(Engine& engine, SceneObject& object,
                                                std::string* whyNot) {
    auto fail = [&](std::string reason) -> std::optional<Vector2> {
        if (whyNot)
            *whyNot = std::move(reason);
        return std::nullopt;
    };
    if (Canvas* canvas = DrawingCanvas(object)) {
        std::string reason;
        if (auto point = InterfaceScreenPoint(*canvas, object, reason))
            return point;
        return fail(reason);
    }
    const auto world = WorldCentreOf(object);
    if (!world)
        return fail("it has no enabled collider or renderer to tap");

    // Cameras draw lowest depth first, so the last one that shows the point is on top.
    RenderPipeline pipeline(engine);
    const auto& cameras = pipeline.GetCameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        const Camera& camera = **it;
        if (camera.targetTexture || !Physics2D::IsLayerInMask(object.layer, camera.cullingMask))
            continue;
        const Vector3 screen = camera.WorldToScreenPoint(*world);
        if (Shows(camera, screen))
            return Vector2{screen.x, screen.y};
    }
    return fail("no camera shows it on the screen");
}

}  // namespace tollavex
