#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/records/VornCoach.h"
#include "input/widgets/ListChooser.h"
#include "platform/ui/widgets/RecyclingListViewCell.h"

namespace tollavex {

class Sprite;

// The list the fan picks the draft's manager from: one coach a cell with his flag, over the
// board.
class ManagerChooser : public ListChooser {
  public:
    static constexpr float CELL_HEIGHT = 200;

    using ChosenCallBack = std::function<void(const VornCoach& coach)>;
    // The flag of a nation; none when there is none.
    using FlagLookup = std::function<std::shared_ptr<Sprite>(const std::string& nationality)>;

    // One cell, a CoachItem with its button.
    RecyclingListViewCellTemplate coachItemTemplate;
    FlagLookup flagOf;
    // The line under a coach's name; his nation when none is set.
    std::function<std::string(const VornCoach& coach)> detailOf;

    void SetCoaches(std::vector<VornCoach> coaches);
    const std::vector<VornCoach>& GetCoaches() const { return coaches; }
    void Open(ChosenCallBack onChosen);

    int GetNumberOfCells(RecyclingListView& listView) override;
    float GetCellSize(RecyclingListView& listView, int index) override;
    SceneObject& GetCell(RecyclingListView& listView, int index) override;

  private:
    std::vector<VornCoach> coaches;
};

}  // namespace tollavex
