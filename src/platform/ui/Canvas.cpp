#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Graphics.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/layout/LayoutRebuilder.h"

namespace tollavex {

void Canvas::Awake() {
    if (!GetSceneObject().GetComponent<RectTransform>())
        GetSceneObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    UpdateLayout();
}

bool Canvas::IsRootCanvas() const {
    for (Transform* t = GetTransform().GetParent(); t; t = t->GetParent()) {
        auto* above = t->GetSceneObject().GetComponent<Canvas>();
        if (above && above->IsEnabled())
            return false;
    }
    return true;
}

Canvas* Canvas::GetRootCanvas() {
    Canvas* root = this;
    for (Transform* t = GetTransform().GetParent(); t; t = t->GetParent()) {
        auto* above = t->GetSceneObject().GetComponent<Canvas>();
        if (above && above->IsEnabled())
            root = above;
    }
    return root;
}

Vector2 Canvas::GetScreenSize() const {
    if (Graphics* graphics = Graphics::Find(GetEngine())) {
        ScreenSurface& screen = graphics->GetScreen();
        return {static_cast<float>(screen.GetWidth()), static_cast<float>(screen.GetHeight())};
    }
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

float Canvas::GetScaleFactor() const {
    auto* scaler = GetSceneObject().GetComponent<CanvasScaler>();
    float scale =
        scaler && scaler->IsEnabled() ? scaler->ComputeScaleFactor(GetScreenSize()) : scaleFactor;
    // A broken factor would collapse the whole interface; one pixel per unit keeps it usable.
    return std::isfinite(scale) && scale > 0 ? scale : 1.0f;
}

Vector2 Canvas::GetCanvasSize() const {
    Vector2 screen = GetScreenSize();
    float scale = GetScaleFactor();
    return {screen.x / scale, screen.y / scale};
}

void Canvas::UpdateLayout() {
    if (auto* box = GetSceneObject().GetComponent<RectTransform>())
        LayoutRebuilder::UpdateLayout(*box, false);
}

std::vector<Canvas*> Canvas::GetRootCanvases(Engine& engine) {
    std::vector<Scene*> scenes = engine.Scenes().GetLoadedScenes();
    scenes.push_back(&engine.Scenes().GetKeptScene());
    std::vector<Canvas*> canvases;
    for (Scene* scene : scenes)
        for (const auto& object : scene->GetAllObjects()) {
            if (!object->ActiveInHierarchy())
                continue;
            for (Canvas* canvas : object->GetComponents<Canvas>())
                if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
                    canvases.push_back(canvas);
        }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

void Canvas::ForceUpdateCanvases(Engine& engine) {
    for (Canvas* canvas : GetRootCanvases(engine))
        canvas->UpdateLayout();
}

}  // namespace tollavex
