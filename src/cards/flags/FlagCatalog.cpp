#include "cards/flags/FlagCatalog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "cards/flags/CountryUtils.h"
#include "cards/pictures/TextureUtils.h"
#include "platform/engine/Log.h"
#include "platform/render/Sprite.h"
#include "platform/services/AppPaths.h"

namespace tollavex {

namespace {

// Enough batches to keep every pool thread busy without one task per flag.
constexpr size_t DECODE_BATCHES = 4;

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

Task<> DecodeBatch(std::shared_ptr<const void> keepAlive, std::function<void()> decode) {
    RunInBackground work([keepAlive, decode = std::move(decode)] { decode(); });
    co_await work;
}

}  // namespace

std::string FlagCatalog::DefaultFolder() {
    return (std::filesystem::path(AppPaths::ShippedAssetsPath()) / FLAGS_FOLDER).string();
}

FlagCatalog::FlagCatalog(std::string folder) : shared(std::make_shared<Shared>()) {
    shared->folder = std::move(folder);
    std::error_code error;
    std::filesystem::directory_iterator it(shared->folder, error);
    if (error) {
        Log::Error("Flag folder cannot be read: " + shared->folder + ": " + error.message());
        return;
    }
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) {
            Log::Error("Flag folder listing stopped: " + shared->folder + ": " + error.message());
            break;
        }
        const std::filesystem::path& path = it->path();
        if (path.extension() != FLAG_EXTENSION || !it->is_regular_file(error))
            continue;
        std::string name = path.stem().string();
        if (!name.empty() && name.front() != '.')
            shared->names.push_back(std::move(name));
    }
    std::sort(shared->names.begin(), shared->names.end());
    for (size_t i = 0; i < shared->names.size(); ++i)
        shared->indexByName.emplace(shared->names[i], i);
    shared->sprites.resize(shared->names.size());
    shared->failed.resize(shared->names.size());
    LoadAliases();
}

void FlagCatalog::LoadAliases() {
    const std::filesystem::path path = std::filesystem::path(shared->folder) / ALIASES_FILE;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (!shared->names.empty())
            Log::Warning("No flag aliases in " + path.string() + "; countries match by name only");
        return;
    }
    std::stringstream text;
    text << file.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("Flag aliases are damaged: " + path.string());
        return;
    }
    for (const auto& [name, list] : json.items()) {
        if (!list.is_array())
            continue;
        std::vector<std::string>& aliases = shared->aliases[name];
        for (const auto& alias : list)
            if (alias.is_string())
                aliases.push_back(alias.get<std::string>());
    }
}

const std::vector<std::string>& FlagCatalog::Aliases(std::string_view name) const {
    static const std::vector<std::string> none;
    const auto found = shared->aliases.find(std::string(name));
    return found == shared->aliases.end() ? none : found->second;
}

std::optional<std::string> FlagCatalog::FindNameByNationality(std::string_view nationality) const {
    const std::string wanted = AsciiLower(nationality);
    for (const std::string& name : shared->names) {
        const std::optional<std::string> country = CountryUtils::GetCountryNameFromFlagFile(name);
        if (country && AsciiLower(*country) == wanted)
            return name;
    }
    return std::nullopt;
}

std::shared_ptr<Sprite> FlagCatalog::SpriteAt(const Shared& shared, size_t index) {
    {
        std::lock_guard lock(shared.mutex);
        if (shared.sprites[index] || shared.failed[index])
            return shared.sprites[index];
    }
    // Decoded outside the lock so that batches run in parallel; a race decodes twice at worst.
    const std::string& name = shared.names[index];
    const std::string path =
        (std::filesystem::path(shared.folder) / (name + FLAG_EXTENSION)).string();
    std::shared_ptr<Texture> texture = TextureUtils::GetTexture2D(path);
    std::shared_ptr<Sprite> sprite;
    if (texture) {
        texture->name = name;
        sprite = Sprite::Create(std::move(texture));
    }
    std::lock_guard lock(shared.mutex);
    if (!shared.sprites[index]) {
        shared.sprites[index] = sprite;
        shared.failed[index] = sprite == nullptr;
    }
    return shared.sprites[index];
}

std::shared_ptr<Sprite> FlagCatalog::GetSprite(std::string_view name) const {
    const auto found = shared->indexByName.find(std::string(name));
    if (found == shared->indexByName.end()) {
        Log::Warning("No flag named " + std::string(name));
        return nullptr;
    }
    return SpriteAt(*shared, found->second);
}

std::vector<std::shared_ptr<Sprite>> FlagCatalog::Collect(const Shared& shared) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    sprites.reserve(shared.names.size());
    for (size_t i = 0; i < shared.names.size(); ++i) {
        if (auto sprite = SpriteAt(shared, i))
            sprites.push_back(std::move(sprite));
    }
    return sprites;
}

std::vector<std::shared_ptr<Sprite>> FlagCatalog::LoadAll() const {
    return Collect(*shared);
}

Task<std::vector<std::shared_ptr<Sprite>>> FlagCatalog::LoadAllAsync() const {
    // The coroutine keeps its own reference: the catalogue may go away while it runs.
    std::shared_ptr<const Shared> state = shared;
    const size_t count = state->names.size();
    std::vector<Task<>> batches;
    for (size_t b = 0; b < DECODE_BATCHES && count > 0; ++b) {
        const size_t begin = count * b / DECODE_BATCHES;
        const size_t end = count * (b + 1) / DECODE_BATCHES;
        if (begin == end)
            continue;
        const Shared* raw = state.get();
        batches.push_back(DecodeBatch(state, [raw, begin, end] {
            for (size_t i = begin; i < end; ++i)
                SpriteAt(*raw, i);
        }));
    }
    for (Task<>& batch : batches) {
        co_await batch;
    }
    co_return Collect(*state);
}

}  // namespace tollavex
