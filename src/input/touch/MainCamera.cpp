#include "input/touch/MainCamera.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"

namespace tollavex {

namespace {

void ConsiderScene(const Scene& scene, Camera*& best) {
    for (const auto& object : scene.GetAllObjects()) {
        if (object->IsDestroyRequested())
            continue;
        for (Camera* camera : object->GetComponents<Camera>()) {
            if (!camera->IsActiveAndEnabled() || camera->targetTexture)
                continue;
            if (!best || camera->depth < best->depth)
                best = camera;
        }
    }
}

}  // namespace

Camera* FindMainCamera(Engine& engine) {
    Camera* best = nullptr;
    ConsiderScene(engine.Scenes().GetKeptScene(), best);
    for (Scene* scene : engine.Scenes().GetLoadedScenes())
        ConsiderScene(*scene, best);
    return best;
}

}  // namespace tollavex
