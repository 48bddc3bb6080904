#pragma once

#include <array>
#include <string_view>

namespace tollavex {

// The sounds the build synthesizes into the assets' sound folder (tools/sounds writes them).
// Paths are relative to the shipped assets folder.
struct SoundAssets {
    static constexpr std::string_view SOUNDS_FOLDER = "sounds";
    static constexpr std::string_view BUTTON_PRESS = "sounds/button_press.wav";
    // The background playlist, in no particular order (it is shuffled).
    static constexpr std::array<std::string_view, 3> MUSIC_TRACKS = {
        "sounds/music_matchday.wav",
        "sounds/music_lounge.wav",
        "sounds/music_terrace.wav",
    };
};

}  // namespace tollavex
