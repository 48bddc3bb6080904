#pragma once

#include <memory>

namespace tollavex {

class Sprite;

// The pictures of the settings screen's two switches, drawn white on clear so the screen can
// tint them with the theme: a speaker with sound waves or crossed out, a pair of notes plain or
// struck through.
class SettingsIcons {
  public:
    SettingsIcons() = delete;

    static constexpr int SIZE = 160;

    static std::shared_ptr<Sprite> SoundOn();
    static std::shared_ptr<Sprite> SoundOff();
    static std::shared_ptr<Sprite> MusicOn();
    static std::shared_ptr<Sprite> MusicOff();
};

}  // namespace tollavex
