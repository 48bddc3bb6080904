#include "teams/formations/Slot.h"

#include "platform/engine/SceneObject.h"
#include "storage/ids/IdGeneratorComponent.h"

namespace tollavex {

int64_t Slot::Id() const {
    auto* ids = GetSceneObject().GetComponent<IdGeneratorComponent>();
    return ids ? ids->GetId() : 0;
}

Vector2 Slot::Position() const {
    const Vector3 world = GetTransform().GetPosition();
    return {world.x, world.y};
}

}  // namespace tollavex
