#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class TacticCard;
class TacticsManager;

// What the team editor and the draft game do to a whole board of holders.
class BoardSizes {
  public:
    BoardSizes() = delete;

    // The board's holders that still exist, in order.
    static std::vector<TacticCard*> Holders(const TacticsManager* board);
    // Switches every holder to big or small pictures in one rhythm: Part1 on all of them, three
    // frames for the pictures to report their sizes, Part2 on all, three frames to settle.
    // `finished` is set when it is over, however it ends (stopped with its owner included).
    static Routine Switch(WeakRef<TacticsManager> board, bool big, std::shared_ptr<bool> finished);
    // True while a holder glides to its place or waits for its pictures.
    static bool AnyHolderBusy(const TacticsManager* board);
};

}  // namespace tollavex
