// The flag and real-player pickers of the card editor: their lists and filters.
#include "cards/editor/AddEditCardSceneManager.h"

#include "cards/flags/FlagItem.h"
#include "cards/players/RealPlayerItem.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "cards/renderer/KELCardCustomizer.h"
#include "core/data/DataController.h"
#include "core/singleton/Singleton.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/widgets/Button.h"

namespace tollavex {

int AddEditCardSceneManager::GetNumberOfCells(RecyclingListView& listView) {
    if (&listView == flagsScroller.Get())
        return static_cast<int>(filteredCountries.size());
    if (&listView == realPlayersScroller.Get())
        return static_cast<int>(filteredVornPlayers.size());
    return 0;
}

float AddEditCardSceneManager::GetCellSize(RecyclingListView& listView, int) {
    return &listView == flagsScroller.Get() ? FLAG_CELL_HEIGHT : PLAYER_CELL_HEIGHT;
}

SceneObject& AddEditCardSceneManager::GetCell(RecyclingListView& listView, int index) {
    if (&listView == flagsScroller.Get()) {
        SceneObject& cell = listView.GetCellFromTemplate(flagItemTemplate);
        if (auto* item = cell.GetComponentInChildren<FlagItem>(true)) {
            const std::shared_ptr<Sprite> flag = filteredCountries[static_cast<size_t>(index)];
            item->Bind(flag);
            if (Button* button = item->button.Get()) {
                // Replaced, not added: the cell is reused for other flags.
                button->RemoveAllOnClickListeners();
                button->AddOnClickListener([self = WeakRef<AddEditCardSceneManager>(*this), flag] {
                    AddEditCardSceneManager* editor = self.Get();
                    if (!editor)
                        return;
                    if (KELCardCustomizer* customizer = editor->cardCustomizer.Get())
                        CustomizedCardUtils::SetFlag(*customizer, flag);
                    editor->OnCancelAddImageClicked();
                });
            }
        }
        return cell;
    }
    SceneObject& cell = listView.GetCellFromTemplate(realPlayerItemTemplate);
    if (auto* item = cell.GetComponentInChildren<RealPlayerItem>(true)) {
        const VornPlayer* player = filteredVornPlayers[static_cast<size_t>(index)];
        item->Bind(*player);
        if (Button* button = item->button.Get()) {
            button->RemoveAllOnClickListeners();
            button->AddOnClickListener([self = WeakRef<AddEditCardSceneManager>(*this), player] {
                AddEditCardSceneManager* editor = self.Get();
                if (!editor)
                    return;
                if (KELCardCustomizer* customizer = editor->cardCustomizer.Get()) {
                    CustomizedCardUtils::Bind(player, customizer, editor->flagSprites);
                    customizer->ManagePlayerImagesAlignment();
                }
                editor->OnRealPlayerTaken();
                editor->OnCancelAddImageClicked();
            });
        }
    }
    return cell;
}

void AddEditCardSceneManager::OnPlayerNameFilterChanged(const std::string& text) {
    auto* controller = Singleton::GetFirst<DataController>();
    if (!controller)
        return;
    const VornPlayerList& players = controller->VornPlayers();
    filteredVornPlayers.clear();
    for (size_t position : controller->VornPlayerNames().Filter(text))
        filteredVornPlayers.push_back(&players[position].get());
    if (auto* list = realPlayersScroller.Get())
        list->ReloadData();
}

void AddEditCardSceneManager::OnCountryFilterChanged(const std::string& text) {
    filteredCountries.clear();
    for (size_t position : countryNames.Filter(text))
        filteredCountries.push_back(flagSprites[position]);
    if (auto* list = flagsScroller.Get())
        list->ReloadData();
}

}  // namespace tollavex
