#include "teams/board/TacticsManager.h"

#include <algorithm>

#include "motion/animators/Moveable.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/SceneObject.h"
#include "teams/board/BoardAssignment.h"
#include "teams/board/TacticCard.h"
#include "teams/formations/Slot.h"
#include "teams/formations/Tactic.h"

namespace tollavex {

namespace {

// Closer than this (squared length of the difference) counts as not moved.
constexpr float SAME_PLACE_EPSILON = 1e-10f;

bool Same(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < SAME_PLACE_EPSILON;
}

}  // namespace

void TacticsManager::Awake() {
    StartRoutine(Initialize());
}

Routine TacticsManager::Initialize() {
    // At least one frame, so that every formation of the scene has collected its slots.
    do {
        co_await NextFrame{};
    } while (!std::all_of(allTactics.begin(), allTactics.end(), [](const WeakRef<Tactic>& tactic) {
        return !tactic || tactic->IsInitialized();
    }));
    initCardPositions.clear();
    for (const WeakRef<TacticCard>& card : tacticCards)
        initCardPositions.push_back(card ? BoardPosition(card->GetTransform()) : Vector2{});
    isInitialized = true;
}

Vector2 TacticsManager::BoardPosition(const Transform& transform) const {
    SceneObject* board = slotsParent.Get();
    if (!board) {
        const Vector3 world = transform.GetPosition();
        return {world.x, world.y};
    }
    // Through plain offsets the sum of the local positions is exact, so places authored
    // alike (a holder's home and a slot) compare alike; otherwise through the matrices.
    Vector3 sum = transform.localPosition;
    for (const Transform* above = transform.GetParent(); above; above = above->GetParent()) {
        if (above == &board->GetTransform())
            return {sum.x, sum.y};
        if (!(above->localScale == Vector3::One()) ||
            !(above->localRotation == Quaternion::Identity()))
            break;
        sum = sum + above->localPosition;
    }
    const Vector3 local = board->GetTransform().InverseTransformPoint(transform.GetPosition());
    return {local.x, local.y};
}

Tactic* TacticsManager::GetTactic(int64_t id) const {
    for (int64_t wanted : {id, defaultTacticId})
        for (const WeakRef<Tactic>& tactic : allTactics)
            if (tactic && tactic->Id() == wanted)
                return tactic.Get();
    for (const WeakRef<Tactic>& tactic : allTactics)
        if (tactic)
            return tactic.Get();
    return nullptr;
}

void TacticsManager::ChangeCurrentTactic(int64_t tacticId, float duration) {
    if (Tactic* tactic = GetTactic(tacticId))
        ChangeCurrentTactic(*tactic, duration);
}

void TacticsManager::ChangeCurrentTactic(Tactic& tactic, float duration) {
    if (SceneObject* board = slotsParent.Get()) {
        lastSlotsParentPosition = board->GetTransform().GetPosition();
        lastSlotsParentScale = board->GetTransform().localScale;
    }
    currentTactic = WeakRef<Tactic>(tactic);
    for (const WeakRef<TacticCard>& card : tacticCards)
        if (card)
            card->SetSlot(nullptr);
    for (const WeakRef<Slot>& weakSlot : tactic.Slots()) {
        Slot* slot = weakSlot.Get();
        if (!slot)
            continue;
        slot->SetTacticCard(nullptr);
        if (TacticCard* card = FindPlayerCardForSlot(*slot)) {
            slot->SetTacticCard(WeakRef<TacticCard>(*card));
            card->SetSlot(WeakRef<Slot>(*slot));
        }
    }
    // A formation with fewer slots than holders leaves some without a place: they step off.
    for (const WeakRef<TacticCard>& card : tacticCards)
        if (card)
            card->GetSceneObject().SetActive(static_cast<bool>(card->GetSlot()));
    MovePlayerCardsToSlots(duration);
    NotifiyOnTacticChanged(tactic);
}

void TacticsManager::MovePlayerCardsToSlots(float duration) {
    for (const WeakRef<TacticCard>& weakCard : tacticCards) {
        TacticCard* card = weakCard.Get();
        Slot* slot = card ? card->GetSlot().Get() : nullptr;
        Moveable* moveable = slot ? card->moveable.Get() : nullptr;
        if (!moveable)
            continue;
        const Vector2 target = slot->Position();
        const float z = card->GetTransform().GetPosition().z;
        moveable->Move(target.x, target.y, z, duration, TransformScope::GLOBAL);
    }
}

TacticCard* TacticsManager::FindPlayerCardForSlot(const Slot& slot) const {
    std::vector<Vector2> homes;
    std::vector<bool> taken;
    for (size_t i = 0; i < tacticCards.size(); ++i) {
        TacticCard* card = tacticCards[i].Get();
        homes.push_back(i < initCardPositions.size() ? initCardPositions[i] : Vector2{});
        // A holder that is gone cannot take a place either.
        taken.push_back(!card || static_cast<bool>(card->GetSlot()));
    }
    const int nearest =
        BoardAssignment::NearestFreeHolder(homes, taken, BoardPosition(slot.GetTransform()));
    return nearest < 0 ? nullptr : tacticCards[static_cast<size_t>(nearest)].Get();
}

void TacticsManager::AddListener(Listener* listener) {
    listeners.push_back(listener);
}

void TacticsManager::RemoveListener(Listener* listener) {
    if (auto found = std::find(listeners.begin(), listeners.end(), listener);
        found != listeners.end())
        listeners.erase(found);
}

void TacticsManager::ClearListeners() {
    listeners.clear();
}

void TacticsManager::NotifiyOnTacticChanged(Tactic& tactic) {
    for (Listener* listener : listeners)
        listener->OnTacticChanged(tactic);
}

bool TacticsManager::BoardMoved() const {
    SceneObject* board = slotsParent.Get();
    return board && (!Same(board->GetTransform().GetPosition(), lastSlotsParentPosition) ||
                     !Same(board->GetTransform().localScale, lastSlotsParentScale));
}

void TacticsManager::Update() {
    // Until the next formation change records the board's new place, the holders are put back
    // on their slots every frame.
    if (!tacticCards.empty() && currentTactic && BoardMoved())
        MovePlayerCardsToSlots(0);
}

}  // namespace tollavex
