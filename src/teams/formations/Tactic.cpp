#include "teams/formations/Tactic.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "storage/ids/IdGeneratorComponent.h"
#include "teams/formations/Slot.h"

namespace tollavex {

namespace {

void CollectActiveSlots(const Transform& parent, std::vector<WeakRef<Slot>>& into) {
    for (Transform* child : parent.GetChildren()) {
        SceneObject& object = child->GetSceneObject();
        if (!object.ActiveSelf())
            continue;
        for (Slot* slot : object.GetComponents<Slot>())
            into.emplace_back(slot);
        CollectActiveSlots(*child, into);
    }
}

}  // namespace

int64_t Tactic::Id() const {
    auto* ids = GetSceneObject().GetComponent<IdGeneratorComponent>();
    return ids ? ids->GetId() : 0;
}

void Tactic::Awake() {
    slots.clear();
    CollectActiveSlots(GetTransform(), slots);
    isInitialized = true;
}

}  // namespace tollavex
