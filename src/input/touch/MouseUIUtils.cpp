#include "input/touch/MouseUIUtils.h"

#include <algorithm>

#include "input/touch/MouseUIClickThrough.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/ui/events/EventSystem.h"

namespace tollavex {

bool MouseUIUtils::IsMouseOverUIWithIgnores(Engine& engine) {
    const InputState* input = InputState::Find(engine);
    if (!input)
        return false;
    std::vector<RaycastResult> hits = EventSystem::RaycastAll(engine, input->GetPointerPosition());
    return std::any_of(hits.begin(), hits.end(), [](const RaycastResult& hit) {
        return hit.object && !hit.object->GetComponent<MouseUIClickThrough>();
    });
}

}  // namespace tollavex
