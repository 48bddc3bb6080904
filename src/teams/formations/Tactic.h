#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class Slot;

// One formation of the team board. Its object's name is the formation's label ("4-4-2"); its
// positions are the Slot components of its active descendants.
class Tactic : public Component {
  public:
    // The id of the IdGeneratorComponent on this object, stored in CustomizedTeam::tacticId;
    // 0 when it has none.
    int64_t Id() const;

    // Filled at creation, depth first with children in sibling order.
    const std::vector<WeakRef<Slot>>& Slots() const { return slots; }
    void SetSlots(std::vector<WeakRef<Slot>> value) { slots = std::move(value); }

    bool IsInitialized() const { return isInitialized; }
    void SetInitialized(bool value) { isInitialized = value; }

  protected:
    void Awake() override;

  private:
    std::vector<WeakRef<Slot>> slots;
    bool isInitialized = false;
};

}  // namespace tollavex
