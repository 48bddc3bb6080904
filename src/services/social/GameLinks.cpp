#include "services/social/GameLinks.h"

#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/services/AppPaths.h"

namespace tollavex {

namespace {

struct LinkRow {
    std::string localId;
    std::string otherPlatformId;
    std::string platformId;
};

std::string Text(const nlohmann::json& entry, const std::string& key) {
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_string())
        throw std::runtime_error("an entry without a \"" + key + "\" text");
    return found->get<std::string>();
}

// The rows of a links asset, whose entries name the app's id under `localKey`.
std::vector<LinkRow> ReadLinks(const std::string& path, const std::string& localKey) {
    try {
        const std::optional<std::string> text = AtomicFile::ReadIfExists(path);
        if (!text)
            throw std::runtime_error("the file is missing");
        const auto json = nlohmann::json::parse(*text);
        const auto list = json.find("list");
        if (!json.is_object() || list == json.end() || !list->is_array())
            throw std::runtime_error("no \"list\" array");
        std::vector<LinkRow> rows;
        for (const auto& entry : *list)
            rows.push_back(
                {Text(entry, localKey), Text(entry, "otherPlatformId"), Text(entry, "platformId")});
        return rows;
    } catch (const std::exception& e) {
        Log::Error("Links " + path + " could not be read: " + e.what());
        return {};
    }
}

std::string Shipped(const char* name) {
    return AppPaths::ShippedAssetsPath() + "/services/" + name;
}

}  // namespace

AchievementLinks AchievementLinks::Load(const std::string& path) {
    AchievementLinks links;
    for (LinkRow& row : ReadLinks(path, "localAchievementId"))
        links.list.push_back(
            {std::move(row.localId), std::move(row.otherPlatformId), std::move(row.platformId)});
    return links;
}

AchievementLinks AchievementLinks::LoadShipped() {
    return Load(Shipped("achievement_links.json"));
}

LeaderboardLinks LeaderboardLinks::Load(const std::string& path) {
    LeaderboardLinks links;
    for (LinkRow& row : ReadLinks(path, "localLeaderboardId"))
        links.list.push_back(
            {std::move(row.localId), std::move(row.otherPlatformId), std::move(row.platformId)});
    return links;
}

LeaderboardLinks LeaderboardLinks::LoadShipped() {
    return Load(Shipped("leaderboard_links.json"));
}

}  // namespace tollavex
