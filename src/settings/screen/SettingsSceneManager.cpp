#include "settings/screen/SettingsSceneManager.h"

#include <optional>

#include "core/data/DataController.h"
#include "core/singleton/Singleton.h"
#include "input/widgets/UiFactory.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiText.h"
#include "services/social/SocialWrapper.h"
#include "settings/audio/AudioManager.h"
#include "settings/themes/ThemeManager.h"

namespace tollavex {

namespace {

AudioManager* FindAudioManager() {
    return Singleton::GetFirst<AudioManager>();
}

bool IsOn(float volume) {
    return volume > SettingsSceneManager::SWITCH_ON_ABOVE;
}

// Turns one volume off when it is on, else to full volume; the new state, none without the
// audio manager.
std::optional<bool> Flip(float (AudioManager::*get)() const, void (AudioManager::*set)(float)) {
    AudioManager* audio = FindAudioManager();
    if (!audio)
        return std::nullopt;
    const bool on = !IsOn((audio->*get)());
    (audio->*set)(on ? AudioManager::MAX_VOLUME : 0);
    return on;
}

// A switch as its state says: its picture, tinted with the accent while on, and its caption.
void ShowSwitch(Image* image, UiText* text, bool on, const std::shared_ptr<Sprite>& onSprite,
                const std::shared_ptr<Sprite>& offSprite, const std::string& onString,
                const std::string& offString) {
    if (image) {
        image->sprite = on ? onSprite : offSprite;
        ui::Paint(*image, on ? ui::ACCENT : ui::TEXT_MUTED);
    }
    if (text)
        text->text = on ? onString : offString;
}

}  // namespace

void SettingsSceneManager::Start() {
    StartRoutine(StartWhenDataExists());
    StartRoutine(ShowThemeWhenReady());
}

Routine SettingsSceneManager::StartWhenDataExists() {
    co_await Until{[] { return Singleton::GetFirst<DataController>() != nullptr; }};
    StartRoutine(InitSound());
    StartRoutine(InitMusic());
}

Routine SettingsSceneManager::InitSound() {
    co_await Until{[] { return FindAudioManager() != nullptr; }};
    ShowSfx(IsOn(FindAudioManager()->GetSFXVolume()));
}

Routine SettingsSceneManager::InitMusic() {
    co_await Until{[] { return FindAudioManager() != nullptr; }};
    ShowMusic(IsOn(FindAudioManager()->GetBackgroundVolume()));
}

Routine SettingsSceneManager::ShowThemeWhenReady() {
    co_await Until{[] {
        const ThemeManager* themes = Singleton::GetFirst<ThemeManager>();
        return themes && themes->IsInitialized();
    }};
    ShowTheme();
}

void SettingsSceneManager::ShowSfx(bool on) {
    ShowSwitch(sfxImage.Get(), sfxText.Get(), on, sfxOnSprite, sfxOffSprite, sfxOnString,
               sfxOffString);
}

void SettingsSceneManager::ShowMusic(bool on) {
    ShowSwitch(musicImage.Get(), musicText.Get(), on, musicOnSprite, musicOffSprite, musicOnString,
               musicOffString);
}

void SettingsSceneManager::ShowTheme() {
    const ThemeManager* themes = Singleton::GetFirst<ThemeManager>();
    if (SceneObject* row = themeRow.Get())
        row->SetActive(themes && themes->Enabled() && !themes->Themes().empty());
    if (UiText* text = themeText.Get(); text && themes && themes->ActiveTheme())
        text->text = themes->ActiveTheme()->name;
}

void SettingsSceneManager::OnSfxClicked() {
    if (const auto on = Flip(&AudioManager::GetSFXVolume, &AudioManager::SetSFXVolume))
        ShowSfx(*on);
}

void SettingsSceneManager::OnMusicClicked() {
    if (const auto on =
            Flip(&AudioManager::GetBackgroundVolume, &AudioManager::SetBackgroundVolume))
        ShowMusic(*on);
}

void SettingsSceneManager::OnChangeThemeClicked() {
    ThemeManager* themes = Singleton::GetFirst<ThemeManager>();
    if (!themes || !themes->IsInitialized())
        return;
    themes->SetNextActiveTheme();
    ShowTheme();
}

void SettingsSceneManager::OnAchievementsClicked() {
    if (SocialWrapper* social = Singleton::GetFirst<SocialWrapper>())
        social->ShowAchievements();
}

void SettingsSceneManager::OnLeaderboardsClicked() {
    if (SocialWrapper* social = Singleton::GetFirst<SocialWrapper>())
        social->ShowLeaderboard();
}

void SettingsSceneManager::OnAboutClicked() {
    if (SceneObject* panel = aboutPanel.Get())
        panel->SetActive(true);
}

void SettingsSceneManager::OnCloseAboutClicked() {
    if (SceneObject* panel = aboutPanel.Get())
        panel->SetActive(false);
}

}  // namespace tollavex
