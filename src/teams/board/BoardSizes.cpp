#include "teams/board/BoardSizes.h"

#include <algorithm>

#include "core/utils/ListUtils.h"
#include "motion/animators/Moveable.h"
#include "platform/engine/Component.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiText.h"
#include "teams/board/TacticCard.h"
#include "teams/board/TacticsManager.h"
#include "teams/formations/Tactic.h"

namespace tollavex {

namespace {

// Sets `flag` when the routine holding it ends, finished or stopped with its owner.
struct SetWhenOver {
    std::shared_ptr<bool> flag;
    ~SetWhenOver() {
        if (flag)
            *flag = true;
    }
};

}  // namespace

std::vector<TacticCard*> BoardSizes::Holders(const TacticsManager* board) {
    std::vector<TacticCard*> holders;
    if (board)
        for (const WeakRef<TacticCard>& holder : board->tacticCards)
            if (TacticCard* card = holder.Get())
                holders.push_back(card);
    return holders;
}

Routine BoardSizes::Switch(WeakRef<TacticsManager> board, bool big,
                           std::shared_ptr<bool> finished) {
    SetWhenOver reportWhenOver{std::move(finished)};
    for (TacticCard* holder : Holders(board.Get())) {
        if (big)
            holder->SetBigPart1();
        else
            holder->SetSmallPart1();
    }
    for (int i = 0; i < 3; ++i)
        co_await EndOfFrame{};
    for (TacticCard* holder : Holders(board.Get())) {
        if (big)
            holder->SetBigPart2();
        else
            holder->SetSmallPart2();
    }
    for (int i = 0; i < 3; ++i)
        co_await EndOfFrame{};
}

bool BoardSizes::AnyHolderBusy(const TacticsManager* board) {
    const std::vector<TacticCard*> holders = Holders(board);
    return std::any_of(holders.begin(), holders.end(), [](TacticCard* holder) {
        // A holder off the board (no slot) does not move on.
        const Moveable* moveable = holder->moveable.Get();
        const bool gliding =
            moveable && moveable->GetExecuteMove() && holder->GetSceneObject().ActiveInHierarchy();
        return holder->IsLoadingPictures() || gliding;
    });
}

void BoardSizes::ShowFormation(TacticsManager* board, int32_t& index, float duration,
                               UiText* label) {
    if (!board || board->allTactics.empty())
        return;
    index = ListUtils::WrapIndex(index, static_cast<int>(board->allTactics.size()));
    Tactic* tactic = board->allTactics[static_cast<size_t>(index)].Get();
    if (!tactic)
        return;
    board->ChangeCurrentTactic(*tactic, duration);
    if (label)
        label->text = tactic->GetSceneObject().name;
}

std::shared_ptr<bool> BoardSizeSwitch::Show(Component& owner, WeakRef<TacticsManager> board,
                                            UiText* label, int32_t shown) {
    index = ListUtils::WrapIndex(shown, static_cast<int>(SIZE_NAMES.size()));
    auto finished = std::make_shared<bool>(false);
    if (routine)
        owner.StopRoutine(routine);
    if (label)
        label->text = SIZE_NAMES[static_cast<size_t>(index)];
    routine = owner.StartRoutine(BoardSizes::Switch(std::move(board), index == BIG, finished));
    switched = finished;
    return finished;
}

}  // namespace tollavex
