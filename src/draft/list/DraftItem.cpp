#include "draft/list/DraftItem.h"

#include "core/loading/Loading.h"
#include "core/singleton/SceneName.h"
#include "core/singleton/Singleton.h"
#include "draft/game/DraftGameSceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiText.h"
#include "services/social/SocialWrapper.h"

namespace tollavex {

void DraftItem::Bind(DraftGameMode mode) {
    draftGameMode = mode;
    leaderboardId = DraftModes::LeaderboardId(mode);
    if (UiText* name = nameText.Get())
        name->text = DraftModes::Name(mode);
    if (UiText* description = descriptionText.Get())
        description->text = DraftModes::Description(mode);
}

void DraftItem::OnPlayClicked() {
    if (auto* loading = Singleton::GetFirst<Loading>())
        loading->Hide();
    DraftGameSceneManager::draftGameOption = DraftGameOption::CREATE;
    DraftGameSceneManager::draftGameMode = draftGameMode;
    DraftGameSceneManager::tempCustomizedTeamId = 0;
    GetEngine().Scenes().LoadScene(SceneName::DRAFT_GAME);
}

void DraftItem::OnLeaderboardClicked() {
    if (auto* social = Singleton::GetFirst<SocialWrapper>())
        social->ShowLeaderboard(leaderboardId);
}

}  // namespace tollavex
