// The flag and real-player pickers of the card editor: their lists and filters.
#include "cards/editor/AddEditCardSceneManager.h"

#include <algorithm>

#include "cards/flags/CountryUtils.h"
#include "cards/flags/FlagItem.h"
#include "cards/photo/PlayerPhotoPipeline.h"
#include "cards/players/RealPlayerItem.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "cards/renderer/KELCardCustomizer.h"
#include "core/data/DataController.h"
#include "core/singleton/Singleton.h"
#include "input/widgets/Toast.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/widgets/Button.h"

namespace tollavex {

// One editor serves both lists and tells them apart by address. The counts come from the filtered
// vectors, so a filter must refill its vector before it reloads its list.
int AddEditCardSceneManager::GetNumberOfCells(RecyclingListView& listView) {
    if (&listView == flagsScroller.Get())
        return static_cast<int>(filteredCountries.size());
    if (&listView == realPlayersScroller.Get())
        return static_cast<int>(filteredVornPlayers.size());
    return 0;
}

// Every list other than the flags gets the player height.
float AddEditCardSceneManager::GetCellSize(RecyclingListView& listView, int) {
    return &listView == flagsScroller.Get() ? FLAG_CELL_HEIGHT : PLAYER_CELL_HEIGHT;
}

// `index` must be below the count GetNumberOfCells gives for the same list, because it goes
// straight into the filtered vector.
SceneObject& AddEditCardSceneManager::GetCell(RecyclingListView& listView, int index) {
    if (&listView == flagsScroller.Get()) {
        SceneObject& cell = listView.GetCellFromTemplate(flagItemTemplate);
        if (auto* item = cell.GetComponentInChildren<FlagItem>(true)) {
            // The listener below captures this shared pointer, not the index. A tap then sets the
            // flag the cell was bound to, even if the filter has since rebuilt the vector.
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
        // Points at the player's record, not into the filtered vector, so refilling that vector
        // leaves the captured pointer unchanged. The record itself must outlive the cell's
        // listener.
        const VornPlayer* player = filteredVornPlayers[static_cast<size_t>(index)];
        item->Bind(*player);
        if (Button* button = item->button.Get()) {
            button->RemoveAllOnClickListeners();
            button->AddOnClickListener([self = WeakRef<AddEditCardSceneManager>(*this), player] {
                if (AddEditCardSceneManager* editor = self.Get())
                    editor->OnRealPlayerSelected(*player);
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
    // The filter returns positions in the player list, so the name index must keep the same order
    // as VornPlayers().
    for (size_t position : controller->VornPlayerNames().Filter(text))
        filteredVornPlayers.push_back(&players[position].get());
    if (auto* list = realPlayersScroller.Get())
        list->ReloadData();
    // Said once as the list empties, not at every further letter.
    const bool found = !filteredVornPlayers.empty();
    // `playersFound` holds the result of the previous filter. If "zz" is the first text to match
    // nobody, the message shows; "zzz" then finds the flag already false and stays quiet. Going
    // back to a text with matches hides the message and arms it again.
    if (!found && playersFound)
        ShowToast(NO_PLAYERS_MESSAGE);
    if (found)
        HideToast(NO_PLAYERS_MESSAGE);
    playersFound = found;
}

void AddEditCardSceneManager::OnRealPlayerSelected(const VornPlayer& player) {
    // A card on a common design moves to the tier the rating earns in this edition.
    if (currentKELCard) {
        const auto& designs = CurrentDesigns();
        if (auto earned = ratingTiers.DesignForRating(currentKELCard->id, player.overall, designs);
            earned && *earned != currentKELCard->id) {
            // `cardIndex` is a position in the current designs while the tier comes as an id, so
            // the id is looked up. If no design carries it, the index stays as it was.
            for (size_t i = 0; i < designs.size(); ++i)
                if (designs[i].id == *earned)
                    cardIndex = static_cast<int32_t>(i);
            OnCardIndexChanged();
        }
    }
    // The player's picture replaces an imported photo, also one still being cut out.
    photo->CancelImport();
    // With the pipeline emptied, WriteShownPhoto sees that the card's texture differs from the
    // stored one and copies the player's picture for saving.
    photo->SetPlayerImageTexture(nullptr);
    if (KELCardCustomizer* customizer = cardCustomizer.Get()) {
        CustomizedCardUtils::Bind(&player, customizer, flagSprites);
        customizer->ManagePlayerImagesAlignment();
    }
    // Counted as in ShowPlayerPhoto, since this path changes the picture without going through it.
    ++photoChanges;
    // The field no longer shows what was typed.
    ResetTextField();
    OnCancelAddImageClicked();
}

void AddEditCardSceneManager::OnCountryFilterChanged(const std::string& text) {
    filteredCountries.clear();
    // By name, else by one of the flag's other names; in list order either way.
    const std::vector<size_t> byName = countryNames.Filter(text);
    // Walks the name matches alongside the full flag list with a single cursor. This needs
    // `byName` in ascending order and `countryNames` in the order of `flagSprites`. With matches
    // {2, 5}, the cursor waits at 2, steps on when position 2 is reached, then waits for 5; an
    // out-of-order entry would block those after it.
    auto named = byName.begin();
    for (size_t position = 0; position < flagSprites.size(); ++position) {
        const bool nameMatches = named != byName.end() && *named == position;
        if (nameMatches)
            ++named;
        bool aliasMatches = false;
        // Aliases are tried only where the name failed, so a flag matching both ways is still
        // added once. Empty text skips them and leaves the choice to the name filter.
        if (!nameMatches && !text.empty())
            if (auto aliases = flagAliases.find(flagSprites[position]->name);
                aliases != flagAliases.end())
                aliasMatches = std::any_of(aliases->second.begin(), aliases->second.end(),
                                           [&](const std::string& alias) {
                                               return CountryUtils::AliasMatches(alias, text);
                                           });
        if (nameMatches || aliasMatches)
            filteredCountries.push_back(flagSprites[position]);
    }
    if (auto* list = flagsScroller.Get())
        list->ReloadData();
    const bool found = !filteredCountries.empty();
    // Works like the player filter: the message appears when the result turns from some to none,
    // and `countriesFound` carries that state to the next call.
    if (!found && countriesFound)
        ShowToast(NO_COUNTRIES_MESSAGE);
    if (found)
        HideToast(NO_COUNTRIES_MESSAGE);
    countriesFound = found;
}

}  // namespace tollavex
