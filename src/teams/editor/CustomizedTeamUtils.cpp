#include "teams/editor/CustomizedTeamUtils.h"

#include "cards/renderer/CustomizedCardUtils.h"
#include "core/data/DataController.h"
#include "core/singleton/Singleton.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/widgets/InputField.h"
#include "teams/board/TacticCard.h"
#include "teams/board/TacticsManager.h"
#include "teams/formations/Tactic.h"

namespace tollavex {

CustomizedTeam* CustomizedTeamUtils::FindCustomizedTeam(int64_t customizedTeamId) {
    auto* controller = Singleton::GetFirst<DataController>();
    if (!controller || !controller->IsInitialized())
        return nullptr;
    auto& teams = controller->SavedData().customizedTeams;
    if (!teams)
        return nullptr;
    for (CustomizedTeam& team : *teams)
        if (team.id == customizedTeamId)
            return &team;
    return nullptr;
}

std::optional<CustomizedTeam> CustomizedTeamUtils::GetCustomizedTeam(int64_t customizedTeamId) {
    if (CustomizedTeam* team = FindCustomizedTeam(customizedTeamId))
        return *team;
    return std::nullopt;
}

std::string CustomizedTeamUtils::GetCustomizedTeamPNGPath(int64_t customizedTeamId) {
    return AppPaths::PersistentDataPath() + "/" + CUSTOMIZED_TEAMS_FOLDER + "/" +
           std::to_string(customizedTeamId) + ".png";
}

void CustomizedTeamUtils::Bind(const CustomizedTeam* customizedTeam, TacticsManager& tacticsManager,
                               InputField* teamNameText) {
    if (!customizedTeam)
        return;
    if (teamNameText)
        teamNameText->SetTextWithoutNotify(customizedTeam->name.value_or(""));
    const auto& holders = tacticsManager.tacticCards;
    for (size_t i = 0; i < CustomizedTeam::kCardSlotCount && i < holders.size(); ++i) {
        const int64_t cardId = customizedTeam->GetCustomizedCardId(i);
        if (TacticCard* holder = holders[i].Get())
            holder->Bind(
                cardId != 0 ? CustomizedCardUtils::GetCustomizedCard(cardId) : std::nullopt, -1);
    }
}

void CustomizedTeamUtils::SaveToCustomizedTeam(CustomizedTeam& customizedTeam,
                                               const TacticsManager& tacticsManager,
                                               const InputField* teamNameText, int32_t fieldIndex) {
    customizedTeam.name = teamNameText ? teamNameText->GetText() : std::string();
    if (Tactic* tactic = tacticsManager.CurrentTactic())
        customizedTeam.tacticId = tactic->Id();
    const auto& holders = tacticsManager.tacticCards;
    for (size_t i = 0; i < CustomizedTeam::kCardSlotCount; ++i) {
        const TacticCard* holder = i < holders.size() ? holders[i].Get() : nullptr;
        const auto& card = holder ? holder->GetCustomizedCard() : std::nullopt;
        customizedTeam.SetCustomizedCardId(i, card ? card->id : 0);
    }
    customizedTeam.fieldIndex = fieldIndex;
}

}  // namespace tollavex
