#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tollavex {

class Sprite;

// Country names from flag picture names ("ivory-coast" → "Ivory Coast"), the names of
// earlier flag sets and the other names fans search a country by.
class CountryUtils {
  public:
    CountryUtils() = delete;

    // Dashes become spaces, digits vanish, the ends are trimmed and every word capitalised;
    // none when the name cannot be handled.
    static std::optional<std::string> GetCountryNameFromFlagFile(std::string_view textureName);

    // The flag name of today's set for a name stored by an earlier one: its file name
    // ("cote-d-ivoire") or the country name made from it ("Cote D Ivoire", any case). None when
    // the name was never renamed.
    static std::optional<std::string> CurrentFlagName(std::string_view storedName);

    // Whether `alias` ("USA", "KOR", "Holland") stands for what the fan typed: a code of up to
    // three letters only as a whole, a longer name also by its beginning; case and accents
    // are ignored. Nothing matches an empty text.
    static bool AliasMatches(std::string_view alias, std::string_view typed);

    // Orders flag pictures by country name, culture-aware in the current locale.
    class FlagSpriteNameComparer {
      public:
        int Compare(const Sprite& x, const Sprite& y) const;
        bool operator()(const Sprite& x, const Sprite& y) const { return Compare(x, y) < 0; }
    };
};

}  // namespace tollavex
