/*
 * Fills a recycling list with the saved cards, two to a row, once the data controller has finished
 * loading. Start sets off a chain of routines: one waits for a controller to exist, the next waits
 * for it to be loaded, pairs the cards and starts the filling. The list then calls back for row
 * count, height and row objects, which are read through scrollViewOjects. A tap leaves its choice
 * in static fields of the editor's scene manager before loading that scene.
 */
#include "collection/CardsSceneManager.h"

#include "cards/editor/AddEditCardSceneManager.h"
#include "cards/store/CardPicturesKeeper.h"
#include "collection/CardItem.h"
#include "core/data/DataController.h"
#include "core/singleton/SceneName.h"
#include "core/singleton/Singleton.h"
#include "core/utils/ListUtils.h"
#include "input/widgets/ListFilling.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/widgets/Button.h"

namespace tollavex {

void CardsSceneManager::Start() {
    StartRoutine(WaitForDataController());
}

void CardsSceneManager::Update() {
    const auto* keeper = Singleton::GetFirst<CardPicturesKeeper>();
    if (!keeper || keeper->RedrawnCount() == redrawnSeen)
        return;
    // Noted even while the list is not ready, so a redraw during loading causes no later reload of
    // its own.
    redrawnSeen = keeper->RedrawnCount();
    if (RecyclingListView* view = scroller.Get(); view && listReady)
        view->ReloadData();
}

Routine CardsSceneManager::WaitForDataController() {
    Until exists{[] { return Singleton::GetFirst<DataController>() != nullptr; }};
    co_await exists;
    StartRoutine(InitScrollView());
}

Routine CardsSceneManager::InitScrollView() {
    {
        Until initialized{[] { return DataController::FindLoaded() != nullptr; }};
        co_await initialized;
    }
    const auto& cards = Singleton::GetFirst<DataController>()->SavedData().customizedCards;
    customizedCardsPairs = ListUtils::PairUp(cards);
    // The pointers refer to elements of customizedCardsPairs, so they must be rebuilt whenever
    // that vector is assigned or grows.
    scrollViewOjects.clear();
    for (CardPair& pair : customizedCardsPairs)
        scrollViewOjects.push_back(&pair);
    if (SceneObject* empty = noDataContainer.Get())
        empty->SetActive(!cards || cards->empty());
    StartRoutine(FillListWhenShown(scroller, this, [this] { listReady = true; }));
}

int CardsSceneManager::GetNumberOfCells(RecyclingListView&) {
    return static_cast<int>(scrollViewOjects.size());
}

float CardsSceneManager::GetCellSize(RecyclingListView&, int) {
    return ROW_HEIGHT;
}

SceneObject& CardsSceneManager::GetCell(RecyclingListView& listView, int dataIndex) {
    SceneObject& row = listView.GetCellFromTemplate(cardRowItemTemplate);
    const CardPair& pair = *scrollViewOjects[static_cast<size_t>(dataIndex)];
    const auto& children = row.GetTransform().GetChildren();
    if (children.size() >= 2) {
        if (auto* left = children[0]->GetSceneObject().GetComponent<CardItem>())
            BindCardItem(*left, pair.element1);
        if (auto* right = children[1]->GetSceneObject().GetComponent<CardItem>())
            BindCardItem(*right, pair.element2);
    }
    return row;
}

void CardsSceneManager::BindCardItem(CardItem& item, const std::optional<CustomizedCard>& card) {
    item.Bind(card ? &*card : nullptr);
    Button* button = item.button.Get();
    if (!button)
        return;
    // Rows are reused, so an old listener would still open the card shown here before. It is
    // removed ahead of the empty check, which leaves a slot without a card with no tap action.
    button->RemoveAllOnClickListeners();
    if (!card)
        return;
    const int64_t id = card->id;
    Engine* engine = &GetEngine();
    button->AddOnClickListener([engine, id] {
        AddEditCardSceneManager::tempCustomizedCardId = id;
        AddEditCardSceneManager::draftTeamId = 0;
        engine->Scenes().LoadScene(SceneName::ADD_EDIT_CARD);
    });
}

void CardsSceneManager::OnAddButtonClicked() {
    OnAddNewCard();
}

void CardsSceneManager::OnAddNewCard() {
    // The static fields keep the last tapped card's id, so it is set back to 0 for a new card.
    AddEditCardSceneManager::tempCustomizedCardId = 0;
    AddEditCardSceneManager::draftTeamId = 0;
    GetEngine().Scenes().LoadScene(SceneName::ADD_EDIT_CARD);
}

}  // namespace tollavex
