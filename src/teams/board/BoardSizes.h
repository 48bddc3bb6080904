#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class TacticCard;
class TacticsManager;
class UiText;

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
    // The formation selector: wraps `index` over the board's formations and shows that one,
    // the holders gliding for `duration` seconds, its name on `label`.
    static void ShowFormation(TacticsManager* board, int32_t& index, float duration, UiText* label);
};

// The size selector of one board: which size it shows, and its switch (a new switch stops the
// one under way). Its routine belongs to the scene's controller that starts it.
class BoardSizeSwitch {
  public:
    static constexpr int32_t BIG = 0;
    static constexpr int32_t SMALL = 1;

    // Switches `board` to size `index` (BIG or SMALL; other values wrap) and names the size on
    // `label`; the flag is set once the switch is over.
    std::shared_ptr<bool> Show(Component& owner, WeakRef<TacticsManager> board, UiText* label,
                               int32_t index);
    // The selector's arrows: the size `step` away from the one shown.
    std::shared_ptr<bool> Step(Component& owner, WeakRef<TacticsManager> board, UiText* label,
                               int32_t step) {
        return Show(owner, std::move(board), label, index + step);
    }
    int32_t Index() const { return index; }
    bool IsSwitching() const { return switched && !*switched; }

  private:
    static constexpr std::array<const char*, 2> SIZE_NAMES = {"Big Cards", "Small Cards"};

    int32_t index = SMALL;
    RoutineId routine = 0;
    std::shared_ptr<bool> switched;
};

}  // namespace tollavex
