#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class Image;
class SceneObject;
class ScrollRect;
class Sprite;
class UiText;

// Runs the Settings tab: the sound-effects and music switches (a switch is on while its volume
// is above 0.1; switching on restores full volume), the theme control, the game services'
// achievements and leaderboards, and the About page with the version and the licences.
class SettingsSceneManager : public Component {
  public:
    static constexpr float SWITCH_ON_ABOVE = 0.1f;

    // Set in the scene.
    WeakRef<ScrollRect> scroller;
    WeakRef<Image> sfxImage;
    WeakRef<Image> musicImage;
    WeakRef<UiText> sfxText;
    WeakRef<UiText> musicText;
    std::shared_ptr<Sprite> sfxOnSprite;
    std::shared_ptr<Sprite> sfxOffSprite;
    std::shared_ptr<Sprite> musicOnSprite;
    std::shared_ptr<Sprite> musicOffSprite;
    std::string sfxOnString = "Sound effects on";
    std::string sfxOffString = "Sound effects off";
    std::string musicOnString = "Music on";
    std::string musicOffString = "Music off";
    // The active theme's name, and the theme control's row (hidden when themes are off).
    WeakRef<UiText> themeText;
    WeakRef<SceneObject> themeRow;
    WeakRef<SceneObject> aboutPanel;

    void OnSfxClicked();
    void OnMusicClicked();
    void OnChangeThemeClicked();
    void OnAchievementsClicked();
    void OnLeaderboardsClicked();
    void OnAboutClicked();
    void OnCloseAboutClicked();

    // Show each switch as its volume stands, once the audio manager exists.
    Routine InitSound();
    Routine InitMusic();

  protected:
    void Start() override;

  private:
    Routine StartWhenDataExists();
    Routine ShowThemeWhenReady();
    void ShowSfx(bool on);
    void ShowMusic(bool on);
    void ShowTheme();
};

}  // namespace tollavex
