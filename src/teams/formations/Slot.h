#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class TacticCard;

// One position of one formation: a child of the formation's object, placed where the position
// is on the pitch. The card holder standing on it is set by the tactics manager.
class Slot : public Component {
  public:
    // The holder on this slot, or none.
    const WeakRef<TacticCard>& GetTacticCard() const { return tacticCard; }
    void SetTacticCard(WeakRef<TacticCard> card) { tacticCard = std::move(card); }

    // The id of the IdGeneratorComponent on this object; 0 when it has none.
    int64_t Id() const;
    // Where the slot is in the world; only x and y count.
    Vector2 Position() const;

  private:
    WeakRef<TacticCard> tacticCard;
};

}  // namespace tollavex
