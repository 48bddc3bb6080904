#pragma once

#include <string>

#include "core/records/SavedData.h"

namespace tollavex::bench {

// A saved record the size of a large collection: `cards` cards and `teams` teams of eleven.
inline SavedData MakeCollection(int cards, int teams) {
    SavedData data = SavedData::CreateReset();
    for (int i = 0; i < cards; ++i) {
        CustomizedCard card;
        card.id = 1'734'000'000'000 + i;
        card.cardId = 100 + i % 24;
        card.chemestryStyleId = 200 + i % 12;
        card.name = "Joaquín Müller-Sørensen " + std::to_string(i);
        card.overall = std::to_string(60 + i % 35);
        card.position = i % 11 == 0 ? "GK" : "CAM";
        card.flagSpriteName = "Cote D Ivoire";
        data.customizedCards->push_back(card);
    }
    for (int t = 0; t < teams; ++t) {
        CustomizedTeam team;
        team.id = 1'735'000'000'000 + t;
        team.tacticId = 4;
        team.name = "Team " + std::to_string(t);
        for (int slot = 0; slot < 11; ++slot)
            team.SetCustomizedCardId(slot, 1'734'000'000'000 + (t * 11 + slot) % cards);
        data.customizedTeams->push_back(team);
    }
    data.SetLastSaveTimeS(63'842'014'231.25);
    return data;
}

}  // namespace tollavex::bench
