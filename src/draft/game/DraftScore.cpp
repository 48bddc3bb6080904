#include "draft/game/DraftScore.h"

#include <algorithm>
#include <cctype>

namespace tollavex {

namespace {

std::string Folded(std::string_view text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && blank(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    std::string folded(text);
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

}  // namespace

std::string DraftScore::ScoreText() const {
    return "Score " + std::to_string(score);
}

std::string DraftScore::SumText() const {
    std::string text = strength.RatingText() + " + Chemistry " + std::to_string(chemistry);
    if (managerBonus)
        text += " (manager +" + std::to_string(MANAGER_BONUS) + ")";
    return text;
}

int DraftScore::PlayersOfNation(const std::vector<CustomizedCard>& players,
                                const std::string& nationality) {
    const std::string nation = Folded(nationality);
    if (nation.empty())
        return 0;
    return static_cast<int>(std::count_if(players.begin(), players.end(), [&](const auto& card) {
        return card.flagSpriteName && Folded(*card.flagSpriteName) == nation;
    }));
}

DraftScore DraftScore::Measure(const TeamStrength& strength,
                               const std::vector<CustomizedCard>& players,
                               const std::optional<VornCoach>& manager) {
    DraftScore result;
    result.strength = strength;
    result.managerBonus =
        manager && PlayersOfNation(players, manager->nationality) >= MANAGER_NATION_PLAYERS;
    result.chemistry =
        std::min(MAX_CHEMISTRY, strength.chemistry + (result.managerBonus ? MANAGER_BONUS : 0));
    result.score = strength.rating.value_or(0) + result.chemistry;
    return result;
}

}  // namespace tollavex
