#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tollavex {

// The achievements and leaderboards a game has on its services platform, with the texts their
// screens show: what a phone platform's console holds. Read from a JSON file:
//   {"achievements": [{"id", "title", "description"}...], "leaderboards": [{"id", "title"}...]}
struct GameServicesDefinitions {
    struct Achievement {
        std::string id;
        std::string title;
        std::string description;
    };
    struct Leaderboard {
        std::string id;
        std::string title;
    };

    std::vector<Achievement> achievements;
    std::vector<Leaderboard> leaderboards;

    const Achievement* FindAchievement(const std::string& id) const;
    const Leaderboard* FindLeaderboard(const std::string& id) const;

    // None, with the reason in `error`, when the file is missing or not of that form.
    static std::optional<GameServicesDefinitions> Load(const std::string& path, std::string& error);
};

}  // namespace tollavex
