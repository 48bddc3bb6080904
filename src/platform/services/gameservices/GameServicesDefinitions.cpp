#include "platform/services/gameservices/GameServicesDefinitions.h"

#include <algorithm>
#include <exception>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/files/AtomicFile.h"

namespace tollavex {

namespace {

using Json = nlohmann::json;

std::string Text(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string() || found->get<std::string>().empty())
        throw std::runtime_error(std::string("an entry without a \"") + key + "\" text");
    return found->get<std::string>();
}

const Json& List(const Json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_array())
        throw std::runtime_error(std::string("no \"") + key + "\" list");
    return *found;
}

void RefuseRepeats(const std::vector<std::string>& ids) {
    std::set<std::string> seen;
    for (const std::string& id : ids)
        if (!seen.insert(id).second)
            throw std::runtime_error("the id " + id + " is listed twice");
}

}  // namespace

const GameServicesDefinitions::Achievement* GameServicesDefinitions::FindAchievement(
    const std::string& id) const {
    const auto found = std::find_if(achievements.begin(), achievements.end(),
                                    [&](const Achievement& a) { return a.id == id; });
    return found == achievements.end() ? nullptr : &*found;
}

const GameServicesDefinitions::Leaderboard* GameServicesDefinitions::FindLeaderboard(
    const std::string& id) const {
    const auto found = std::find_if(leaderboards.begin(), leaderboards.end(),
                                    [&](const Leaderboard& b) { return b.id == id; });
    return found == leaderboards.end() ? nullptr : &*found;
}

std::optional<GameServicesDefinitions> GameServicesDefinitions::Load(const std::string& path,
                                                                     std::string& error) {
    try {
        const std::optional<std::string> text = AtomicFile::ReadIfExists(path);
        if (!text) {
            error = path + " does not exist";
            return std::nullopt;
        }
        const Json json = Json::parse(*text);
        if (!json.is_object())
            throw std::runtime_error("not a JSON object");
        GameServicesDefinitions definitions;
        std::vector<std::string> achievementIds, boardIds;
        for (const Json& entry : List(json, "achievements")) {
            definitions.achievements.push_back(
                {Text(entry, "id"), Text(entry, "title"), Text(entry, "description")});
            achievementIds.push_back(definitions.achievements.back().id);
        }
        for (const Json& entry : List(json, "leaderboards")) {
            definitions.leaderboards.push_back({Text(entry, "id"), Text(entry, "title")});
            boardIds.push_back(definitions.leaderboards.back().id);
        }
        RefuseRepeats(achievementIds);
        RefuseRepeats(boardIds);
        return definitions;
    } catch (const std::exception& e) {
        error = path + ": " + e.what();
        return std::nullopt;
    }
}

}  // namespace tollavex
