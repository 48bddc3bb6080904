#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/records/CustomizedCard.h"
#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/widgets/RecyclingListView.h"
#include "platform/ui/widgets/RecyclingListViewCell.h"
#include "platform/ui/widgets/RecyclingListViewDataSource.h"

namespace tollavex {

class SceneObject;

// The list a fan picks a card for a board place from: one card a cell, 350 units tall,
// recycled, over the board. While it is open the rest of its scene takes no input (its own
// canvas stays out of the scene's input switches). The team editor fills it with the fan's
// collection; the draft game can fill it with the options it dealt.
class CardChooser : public Component, public RecyclingListViewDataSource {
  public:
    static constexpr float CELL_HEIGHT = 350;

    using ChosenCallBack = std::function<void(const CustomizedCard& card)>;

    WeakRef<RecyclingListView> cardScroller;
    // One cell, an AddEditTeamCardItem with its button.
    RecyclingListViewCellTemplate cardItemTemplate;
    // The list's panel and the control that closes it without a choice.
    WeakRef<SceneObject> cardsScrollViewObject;
    WeakRef<SceneObject> cancelChangePlayerObject;
    // Parts of the scene hidden while the chooser is open (the editor's menu).
    std::vector<WeakRef<SceneObject>> hiddenWhileOpen;

    // The cards listed from now on, in this order, with the draft team whose folder holds
    // their pictures (-1: the collection). Reloads the list.
    void SetCards(std::vector<CustomizedCard> cards, int64_t draftTeamId);
    const std::vector<CustomizedCard>& GetCards() const { return cards; }

    // `onChosen` runs once the fan picked a card, after the chooser has closed.
    void Open(ChosenCallBack onChosen);
    // Closes without a choice.
    void Close();
    bool IsOpen() const { return open; }
    // What tapping cell `index` does.
    void Choose(int index);

    int GetNumberOfCells(RecyclingListView& listView) override;
    float GetCellSize(RecyclingListView& listView, int index) override;
    SceneObject& GetCell(RecyclingListView& listView, int index) override;

  private:
    void Show(bool shown);

    std::vector<CustomizedCard> cards;
    int64_t draftTeamId = -1;
    ChosenCallBack onChosen;
    bool open = false;
};

}  // namespace tollavex
