#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/records/CustomizedCard.h"
#include "input/widgets/ListChooser.h"
#include "platform/ui/widgets/RecyclingListViewCell.h"

namespace tollavex {

// The list a fan picks a card for a board place from: one card a cell, 350 units tall,
// recycled, over the board. The team editor fills it with the fan's collection; the draft game
// with the options it dealt.
class CardChooser : public ListChooser {
  public:
    static constexpr float CELL_HEIGHT = 350;

    using ChosenCallBack = std::function<void(const CustomizedCard& card)>;

    // One cell, an AddEditTeamCardItem with its button.
    RecyclingListViewCellTemplate cardItemTemplate;

    // The cards listed from now on, in this order, with the draft team whose folder holds
    // their pictures (-1: the collection). Reloads the list.
    void SetCards(std::vector<CustomizedCard> cards, int64_t draftTeamId);
    const std::vector<CustomizedCard>& GetCards() const { return cards; }

    // The cells in view whose card `arrived` names load their pictures again, in place: a
    // reload would take back a tap under way.
    void RefreshPictures(const std::function<bool(int64_t cardId)>& arrived);

    // `onChosen` runs once the fan picked a card, after the chooser has closed.
    void Open(ChosenCallBack onChosen);

    int GetNumberOfCells(RecyclingListView& listView) override;
    float GetCellSize(RecyclingListView& listView, int index) override;
    SceneObject& GetCell(RecyclingListView& listView, int index) override;

  private:
    std::vector<CustomizedCard> cards;
    int64_t draftTeamId = -1;
};

}  // namespace tollavex
