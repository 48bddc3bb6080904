#include "services/review/ReviewManager.h"

#include "core/data/DataController.h"
#include "core/singleton/Singleton.h"
#include "services/review/AppUtilsManager.h"

namespace tollavex {

bool ReviewManager::ShowReview() {
    auto* dataController = Singleton::GetFirst<DataController>();
    if (!dataController)
        return false;
    SavedData& savedData = dataController->SavedData();
    const int cardCount =
        savedData.customizedCards ? static_cast<int>(savedData.customizedCards->size()) : 0;
    const int teamCount =
        savedData.customizedTeams ? static_cast<int>(savedData.customizedTeams->size()) : 0;

    if (cardCount != 0 && (cardCount == 1 || (cardCount % 3 == 0 &&
                                              cardCount > savedData.lastShownReviewCardCount))) {
        savedData.lastShownReviewCardCount = cardCount;
    } else if (teamCount != 0 && teamCount % 3 == 0 &&
               teamCount > savedData.lastShownReviewTeamCount) {
        savedData.lastShownReviewTeamCount = teamCount;
    } else {
        return false;
    }
    dataController->Save();
    if (auto* appUtils = Singleton::GetFirst<AppUtilsManager>())
        appUtils->ShowReviewFlow();
    return true;
}

}  // namespace tollavex
