#include "core/data/ReferenceTables.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/data/DataController.h"
#include "platform/engine/Log.h"
#include "platform/services/AppPaths.h"

namespace tollavex {

namespace {

// The whole file; a folder or a device in its place is named as such, not read.
std::string ReadWholeFile(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status))
        throw std::runtime_error("is a folder, not a file");
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw std::runtime_error("is not a plain file");
    errno = 0;
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        throw std::runtime_error(errno ? std::strerror(errno) : "cannot be opened");
    const std::streamoff size = file.tellg();
    if (size < 0)
        throw std::runtime_error("cannot be read");
    std::string text(static_cast<size_t>(size), '\0');
    file.seekg(0);
    if (!file.read(text.data(), size))
        throw std::runtime_error("cannot be read");
    return text;
}

std::vector<std::string> ParseLeagueIds(const std::string& text) {
    const auto json = nlohmann::json::parse(text);
    return json.at("efigsLeagueIds").get<std::vector<std::string>>();
}

}  // namespace

ReferenceTables ReferenceTables::Load(const std::string& assetsFolder) {
    ReferenceTables tables;
    auto fail = [&](const std::string& path, const std::string& why) {
        tables.errors.push_back(path + ": " + why);
        Log::Error("Reference data: " + tables.errors.back());
    };
    auto readTable = [&](const char* file, std::shared_ptr<const std::string>& into) {
        const std::string path = assetsFolder + "/" + file;
        try {
            into = std::make_shared<const std::string>(ReadWholeFile(path));
        } catch (const std::exception& error) {
            fail(path, error.what());
        }
    };
    readTable(MALE_PLAYERS_FILE, tables.malePlayersCSV);
    readTable(FEMALE_PLAYERS_FILE, tables.femalePlayersCSV);
    readTable(MALE_TEAMS_FILE, tables.maleTeamsCSV);
    readTable(FEMALE_TEAMS_FILE, tables.femaleTeamsCSV);
    readTable(MALE_COACHES_FILE, tables.maleCoachesCSV);
    readTable(FEMALE_COACHES_FILE, tables.femaleCoachesCSV);

    const std::string leaguesPath = assetsFolder + "/" + LEAGUES_FILE;
    try {
        tables.vornEFIGSLeagueIds = ParseLeagueIds(ReadWholeFile(leaguesPath));
    } catch (const std::exception& error) {
        fail(leaguesPath, error.what());
    }
    return tables;
}

ReferenceTables ReferenceTables::LoadShipped() {
    return Load(AppPaths::ShippedAssetsPath());
}

void ReferenceTables::SetOn(DataController& controller) const {
    controller.malePlayersCSV = malePlayersCSV;
    controller.femalePlayersCSV = femalePlayersCSV;
    controller.maleTeamsCSV = maleTeamsCSV;
    controller.femaleTeamsCSV = femaleTeamsCSV;
    controller.maleCoachesCSV = maleCoachesCSV;
    controller.femaleCoachesCSV = femaleCoachesCSV;
    controller.vornEFIGSLeagueIds = vornEFIGSLeagueIds;
}

}  // namespace tollavex
