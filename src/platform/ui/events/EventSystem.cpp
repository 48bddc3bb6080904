#include "platform/ui/events/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/input/InputState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/events/ExecuteEvents.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/events/PointerHandlers.h"

namespace tollavex {

std::vector<RaycastResult> EventSystem::RaycastAll(Engine& engine, Vector2 screenPoint) {
    std::vector<Canvas*> canvases = Canvas::GetRootCanvases(engine);
    std::vector<RaycastResult> hits;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        for (GraphicRaycaster* raycaster :
             (*it)->GetSceneObject().GetComponents<GraphicRaycaster>()) {
            auto found = raycaster->Raycast(screenPoint);
            hits.insert(hits.end(), found.begin(), found.end());
        }
    return hits;
}

EventSystem* EventSystem::Find(Engine& engine) {
    std::vector<Scene*> scenes = engine.Scenes().GetLoadedScenes();
    scenes.push_back(&engine.Scenes().GetKeptScene());
    for (Scene* scene : scenes)
        for (const auto& object : scene->GetAllObjects())
            for (EventSystem* system : object->GetComponents<EventSystem>())
                if (system->IsActiveAndEnabled())
                    return system;
    return nullptr;
}

void EventSystem::Update() {
    const InputState* input = InputState::Find(GetEngine());
    if (!input)
        return;
    ProcessPointer({input->GetPointerPosition(), input->IsPointerPressedThisFrame(),
                    input->IsPointerHeld(), input->IsPointerReleasedThisFrame(),
                    input->GetScrollDeltaThisFrame()});
}

void EventSystem::ProcessPointer(const PointerFrame& frame) {
    if (!IsActiveAndEnabled())
        return;
    data.delta = hasPosition ? frame.position - data.position : Vector2{};
    data.position = frame.position;
    hasPosition = true;
    auto hits = RaycastAll(GetEngine(), frame.position);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    SceneObject* hit = data.pointerCurrentRaycast.object;

    if (frame.pressedThisFrame)
        Press(hit);
    if ((frame.held || frame.pressedThisFrame) && !frame.releasedThisFrame)
        Drag();
    if (frame.releasedThisFrame)
        Release(hit);
    if (frame.scrollDelta != Vector2{}) {
        data.scrollDelta = frame.scrollDelta;
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, data, &IScrollHandler::OnScroll);
        data.scrollDelta = {};
    }
}

void EventSystem::Press(SceneObject* hit) {
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.delta = {};
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    SceneObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, data, &IPointerDownHandler::OnPointerDown);
    if (!pressed)
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (data.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            data.pointerDrag.Get(), data,
            &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Drag() {
    SceneObject* target = data.pointerDrag.Get();
    if (!target)
        return;
    if (!data.dragging) {
        Vector2 moved = data.position - data.pressPosition;
        float distance = std::sqrt(moved.x * moved.x + moved.y * moved.y);
        if (data.useDragThreshold && distance < static_cast<float>(pixelDragThreshold))
            return;
        ExecuteEvents::Execute<IBeginDragHandler>(target, data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    // Once another object drags, the pressed one is let go and can no longer be clicked.
    if (SceneObject* pressed = data.pointerPress.Get(); pressed && pressed != target) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    if (data.delta != Vector2{})
        ExecuteEvents::Execute<IDragHandler>(target, data, &IDragHandler::OnDrag);
}

void EventSystem::Release(SceneObject* hit) {
    SceneObject* pressed = data.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, data, &IPointerUpHandler::OnPointerUp);
    SceneObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (pressed && pressed == clickTarget && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, data,
                                                     &IPointerClickHandler::OnPointerClick);
    if (data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), data,
                                                &IEndDragHandler::OnEndDrag);
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
}

void EventSystem::CancelPress() {
    data.eligibleForClick = false;
    Release(nullptr);
}

void EventSystem::OnDisable() {
    CancelPress();
}

}  // namespace tollavex
