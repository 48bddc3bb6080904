#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class SceneObject;
class Slot;
class Tactic;
class TacticCard;
class Transform;

// The tactic board of one scene (the team editor's, the draft game's): which formation is
// shown and which of the eleven card holders stands on which of its slots. Scenes drive it:
// wait for IsInitialized, bind the cards to the holders, then change to the team's formation.
// They never move holders themselves.
//
// Holder i goes with card number i of a saved team. A formation's slots, in order, each take
// the free holder whose place at initialization is nearest (see BoardAssignment), so a
// formation always puts the same holders on the same slots. Those places are kept relative to
// the board (slotsParent), so moving or scaling the board does not change who stands where.
class TacticsManager : public Component {
  public:
    static constexpr float CHANGE_TACTIC_DURATION_MIN = 0.0f;
    static constexpr float CHANGE_TACTIC_DURATION_MAX = 0.3f;

    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void OnTacticChanged(Tactic& tactic) = 0;
    };

    // The formation shown when a requested id names none.
    int64_t defaultTacticId = 0;
    // The common ancestor of every formation's slots and of the holders: the board, moved and
    // scaled as a whole.
    WeakRef<SceneObject> slotsParent;
    // In the order the formation selectors step through them.
    std::vector<WeakRef<Tactic>> allTactics;
    std::vector<WeakRef<TacticCard>> tacticCards;

    bool IsInitialized() const { return isInitialized; }
    // None until the first change.
    Tactic* CurrentTactic() const { return currentTactic.Get(); }

    // The first formation with this id, else the default one, else the first formation;
    // none without formations.
    Tactic* GetTactic(int64_t id) const;
    // Shows `tactic`: every holder of its slots glides there over `duration` seconds (0 places
    // them at once), holders it has no slot for are hidden, and the listeners hear of it.
    void ChangeCurrentTactic(Tactic& tactic, float duration);
    void ChangeCurrentTactic(int64_t tacticId, float duration);
    void MovePlayerCardsToSlots(float duration);
    // The free holder (no slot yet) whose place at initialization is nearest to the slot;
    // none when every holder has a slot.
    TacticCard* FindPlayerCardForSlot(const Slot& slot) const;

    // The listener must outlive the manager or remove itself first, and the list must not
    // change while it is being told.
    void AddListener(Listener* listener);
    // The first occurrence.
    void RemoveListener(Listener* listener);
    void ClearListeners();
    void NotifiyOnTacticChanged(Tactic& tactic);

    // Where an object stands on the board (slotsParent), or in the world without one; x and y.
    Vector2 BoardPosition(const Transform& transform) const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    Routine Initialize();
    bool BoardMoved() const;

    bool isInitialized = false;
    WeakRef<Tactic> currentTactic;
    std::vector<Listener*> listeners;
    // Index i: where tacticCards[i] stood at initialization.
    std::vector<Vector2> initCardPositions;
    Vector3 lastSlotsParentPosition{};
    Vector3 lastSlotsParentScale = Vector3::One();
};

}  // namespace tollavex
