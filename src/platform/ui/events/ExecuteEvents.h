#pragma once

#include <memory>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/ui/events/PointerEventData.h"

namespace tollavex {

// Delivers one pointer event to the components that implement its handler interface.
class ExecuteEvents {
  public:
    ExecuteEvents() = delete;

    template <typename Handler>
    static bool HasHandler(const SceneObject& object) {
        for (const auto& c : object.GetAllComponents())
            if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get()))
                return true;
        return false;
    }

    // `start` or the nearest ancestor with a handler; none when there is none.
    template <typename Handler>
    static SceneObject* GetEventHandler(SceneObject* start) {
        for (SceneObject* object = start; object;) {
            if (HasHandler<Handler>(*object))
                return object;
            Transform* parent = object->GetTransform().GetParent();
            object = parent ? &parent->GetSceneObject() : nullptr;
        }
        return nullptr;
    }

    // Calls `method` on every handler component of `target`; false when it has none.
    template <typename Handler>
    static bool Execute(SceneObject* target, PointerEventData& data,
                        void (Handler::*method)(PointerEventData&)) {
        if (!target)
            return false;
        // Handlers may add components or switch them off; the list is taken first.
        std::vector<std::shared_ptr<Component>> components = target->GetAllComponents();
        bool any = false;
        for (const auto& c : components) {
            auto* handler = dynamic_cast<Handler*>(c.get());
            if (!handler || !c->IsActiveAndEnabled())
                continue;
            (handler->*method)(data);
            any = true;
        }
        return any;
    }

    // Execute on GetEventHandler(start); returns the object that took it.
    template <typename Handler>
    static SceneObject* ExecuteHierarchy(SceneObject* start, PointerEventData& data,
                                         void (Handler::*method)(PointerEventData&)) {
        SceneObject* target = GetEventHandler<Handler>(start);
        Execute(target, data, method);
        return target;
    }
};

}  // namespace tollavex
