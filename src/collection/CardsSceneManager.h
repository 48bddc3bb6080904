#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/records/CustomizedCard.h"
#include "core/utils/Pair.h"
#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/widgets/RecyclingListView.h"
#include "platform/ui/widgets/RecyclingListViewCell.h"
#include "platform/ui/widgets/RecyclingListViewDataSource.h"

namespace tollavex {

class CardItem;
class SceneObject;

// The cards screen: every saved card as its picture, two per row, in the order they were
// made; a tap opens the card in the editor, the add button opens a new one.
class CardsSceneManager : public Component, public RecyclingListViewDataSource {
  public:
    static constexpr float ROW_HEIGHT = 500;

    using CardPair = Pair<std::optional<CustomizedCard>, std::optional<CustomizedCard>>;

    WeakRef<RecyclingListView> scroller;
    // One row; its first two children each carry a CardItem.
    RecyclingListViewCellTemplate cardRowItemTemplate;
    WeakRef<SceneObject> noDataContainer;
    std::vector<CardPair> customizedCardsPairs;
    std::vector<CardPair*> scrollViewOjects;

    Routine InitScrollView();
    void OnAddButtonClicked();
    void OnAddNewCard();
    void BindCardItem(CardItem& item, const std::optional<CustomizedCard>& card);

    int GetNumberOfCells(RecyclingListView& listView) override;
    float GetCellSize(RecyclingListView& listView, int dataIndex) override;
    SceneObject& GetCell(RecyclingListView& listView, int dataIndex) override;

    // True once the list has been filled from the saved record.
    bool IsListReady() const { return listReady; }

  protected:
    void Start() override;
    // Shows a card's pictures anew once they were drawn again after a start.
    void Update() override;

  private:
    Routine WaitForDataController();
    bool listReady = false;
    size_t redrawnSeen = 0;
};

}  // namespace tollavex
