#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tollavex {

class Sprite;

// Country names from flag picture names ("cote-d-ivoire" → "Cote D Ivoire").
class CountryUtils {
  public:
    CountryUtils() = delete;

    // Dashes become spaces, digits vanish, the ends are trimmed and every word capitalised;
    // none when the name cannot be handled.
    static std::optional<std::string> GetCountryNameFromFlagFile(std::string_view textureName);

    // Orders flag pictures by country name, culture-aware in the current locale.
    class FlagSpriteNameComparer {
      public:
        int Compare(const Sprite& x, const Sprite& y) const;
        bool operator()(const Sprite& x, const Sprite& y) const { return Compare(x, y) < 0; }
    };
};

}  // namespace tollavex
