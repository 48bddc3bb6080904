#include "draft/game/DraftGameMode.h"

#include <algorithm>
#include <charconv>

#include "services/social/AchievementEvents.h"

namespace tollavex {

std::string DraftModes::Name(DraftGameMode mode) {
    switch (mode) {
        case DraftGameMode::CLASSIC:
            return "Classic";
        case DraftGameMode::EFIGS:
            return "EFIGS";
        case DraftGameMode::TOP_RATED:
            return "Top Rated";
        case DraftGameMode::MEN_ONLY:
            return "Men Only";
        case DraftGameMode::WOMEN_ONLY:
            return "Women Only";
    }
    return "Classic";
}

std::string DraftModes::Description(DraftGameMode mode) {
    switch (mode) {
        case DraftGameMode::CLASSIC:
            return "Every player of the world";
        case DraftGameMode::EFIGS:
            return "Top leagues of England, France, Italy, Germany, Spain";
        case DraftGameMode::TOP_RATED:
            return "Players rated 83 and above";
        case DraftGameMode::MEN_ONLY:
            return "Men's players only";
        case DraftGameMode::WOMEN_ONLY:
            return "Women's players only";
    }
    return {};
}

std::string DraftModes::LeaderboardId(DraftGameMode mode) {
    switch (mode) {
        case DraftGameMode::CLASSIC:
            return AchievementEvents::DRAFT_CLASSIC;
        case DraftGameMode::EFIGS:
            return AchievementEvents::DRAFT_EFIGS;
        case DraftGameMode::TOP_RATED:
            return AchievementEvents::DRAFT_TOP_RATED;
        case DraftGameMode::MEN_ONLY:
            return AchievementEvents::DRAFT_MEN;
        case DraftGameMode::WOMEN_ONLY:
            return AchievementEvents::DRAFT_WOMEN;
    }
    return AchievementEvents::DRAFT_CLASSIC;
}

std::string DraftModes::DefaultTeamName(DraftGameMode mode,
                                        const std::optional<std::vector<CustomizedTeam>>& teams) {
    const std::string prefix = Name(mode) + " Draft ";
    int highest = 0;
    if (teams)
        for (const CustomizedTeam& team : *teams) {
            if (!team.name || !team.name->starts_with(prefix))
                continue;
            const std::string number = team.name->substr(prefix.size());
            int value = 0;
            const auto [end, error] =
                std::from_chars(number.data(), number.data() + number.size(), value);
            if (!number.empty() && error == std::errc{} && end == number.data() + number.size())
                highest = std::max(highest, value);
        }
    return prefix + std::to_string(highest + 1);
}

const VornPlayerList& DraftModes::Pool(const DataController& data, DraftGameMode mode) {
    switch (mode) {
        case DraftGameMode::CLASSIC:
            return data.VornPlayers();
        case DraftGameMode::EFIGS:
            return data.VornEFIGSPlayers();
        case DraftGameMode::TOP_RATED:
            return data.VornTopRatedPlayers();
        case DraftGameMode::MEN_ONLY:
            return data.VornMalePlayers();
        case DraftGameMode::WOMEN_ONLY:
            return data.VornFemalePlayers();
    }
    return data.VornPlayers();
}

const std::vector<VornCoach>& DraftModes::Coaches(const DataController& data, DraftGameMode mode) {
    switch (mode) {
        case DraftGameMode::MEN_ONLY:
            return data.VornMaleCoaches();
        case DraftGameMode::WOMEN_ONLY:
            return data.VornFemaleCoaches();
        default:
            return data.VornCoaches();
    }
}

}  // namespace tollavex
