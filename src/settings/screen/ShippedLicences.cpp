#include "settings/screen/ShippedLicences.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/services/AppPaths.h"

namespace tollavex {

namespace {

std::optional<std::string> TextOf(const nlohmann::json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

}  // namespace

ShippedLicences ShippedLicences::Load(const std::string& path) {
    ShippedLicences licences;
    std::ifstream stream(path, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    if (!stream) {
        licences.error = "cannot read " + path;
        return licences;
    }
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object() || !json.contains("shipped") || !json["shipped"].is_array()) {
        licences.error = path + " has no list \"shipped\"";
        return licences;
    }
    for (const auto& item : json["shipped"]) {
        auto name = TextOf(item, "name");
        auto source = TextOf(item, "source");
        auto licence = TextOf(item, "licence");
        if (!name || !source || !licence) {
            licences.error = path + ": every entry needs a name, a source and a licence";
            return licences;
        }
        licences.entries.push_back({std::move(*name), std::move(*source), std::move(*licence),
                                    TextOf(item, "debianPackage")});
    }
    return licences;
}

ShippedLicences ShippedLicences::LoadShipped() {
    ShippedLicences licences = Load(AppPaths::ShippedAssetsPath() + "/" + std::string(FILE));
    if (!licences.error.empty())
        Log::Error("About: " + licences.error);
    return licences;
}

}  // namespace tollavex
