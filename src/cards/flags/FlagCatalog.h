#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Task.h"

namespace tollavex {

class Sprite;

// The national flags shipped in the assets' flag folder: one "<name>.png" per country, where the
// name gives the country name through CountryUtils. Listing is cheap; each picture is decoded on
// first use and kept, so a card that shows one flag never pays for all of them.
class FlagCatalog {
  public:
    static constexpr const char* FLAGS_FOLDER = "flags";
    static constexpr const char* FLAG_EXTENSION = ".png";
    // Beside the pictures: {"<flag name>": ["US", "USA", "America", …]}, written by the set-up.
    static constexpr const char* ALIASES_FILE = "aliases.json";

    // The flag folder of the shipped assets.
    static std::string DefaultFolder();

    // Lists the folder's flag pictures. A missing or unreadable folder gives an empty catalogue
    // and one log line.
    explicit FlagCatalog(std::string folder = DefaultFolder());

    const std::string& Folder() const { return shared->folder; }
    // Flag names (file names without the extension), in byte order: the same on every run and
    // machine. The editor sorts by country name itself.
    const std::vector<std::string>& Names() const { return shared->names; }
    size_t Count() const { return shared->names.size(); }

    // The other names a fan may search the flag by (codes, former and everyday names); empty
    // for a flag without any, or when the aliases file is missing (logged once).
    const std::vector<std::string>& Aliases(std::string_view name) const;
    // Every flag's aliases, by flag name.
    const std::unordered_map<std::string, std::vector<std::string>>& AllAliases() const {
        return shared->aliases;
    }

    // The first flag, in Names() order, whose country name lower-cased equals `nationality`
    // lower-cased; none when no flag matches.
    std::optional<std::string> FindNameByNationality(std::string_view nationality) const;

    // The flag's sprite (named after the flag, pivot at the centre), decoded on first use; none,
    // logged, for an unknown name or a damaged file. Thread safe.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    // Every flag that decodes, in Names() order, decoded on the calling thread.
    std::vector<std::shared_ptr<Sprite>> LoadAll() const;
    // The same, decoded on the background pool in a few parallel batches; completes on the
    // caller's context. The catalogue may be destroyed meanwhile.
    Task<std::vector<std::shared_ptr<Sprite>>> LoadAllAsync() const;

  private:
    struct Shared {
        std::string folder;
        std::vector<std::string> names;
        std::unordered_map<std::string, size_t> indexByName;
        std::unordered_map<std::string, std::vector<std::string>> aliases;
        mutable std::mutex mutex;
        mutable std::vector<std::shared_ptr<Sprite>> sprites;  // by index; empty until decoded
        mutable std::vector<bool> failed;                      // decoded and broken: not retried
    };

    void LoadAliases();
    static std::shared_ptr<Sprite> SpriteAt(const Shared& shared, size_t index);
    static std::vector<std::shared_ptr<Sprite>> Collect(const Shared& shared);

    std::shared_ptr<Shared> shared;
};

}  // namespace tollavex
