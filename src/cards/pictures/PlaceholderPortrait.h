#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/records/VornPlayer.h"

namespace tollavex {

class Sprite;
class Texture;

// The drawn portrait a real player gets when no picture server has one (the shipped world has
// no photos): a head-and-shoulders silhouette on a transparent ground, its shirt in two colours
// that follow from the player's club (or nation, for a player without one), so team-mates look
// alike. Used by the card and the real-player picker.
class PlaceholderPortrait {
  public:
    PlaceholderPortrait() = delete;

    static constexpr int WIDTH = 360;
    static constexpr int HEIGHT = 440;
    // Names a placeholder picture; the rest is the colour key.
    static constexpr std::string_view NAME_PREFIX = "placeholder:";

    // The club id, else the nationality, else the player id.
    static std::string ColourKey(const VornPlayer& player);
    // A new picture for this colour key; the same key always draws the same picture.
    static std::shared_ptr<Texture> Draw(std::string_view colourKey);
    // The player's portrait as a sprite named NAME_PREFIX + key (a millisecond's drawing).
    static std::shared_ptr<Sprite> ForPlayer(const VornPlayer& player);
    static bool IsPlaceholder(const Sprite& sprite);
};

}  // namespace tollavex
