#include "settings/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "AudioTestScene.h"
#include "platform/audio/AudioClip.h"

namespace tollavex {
namespace {

using audio_test::AudioSceneTest;

class AudioManagerTest : public AudioSceneTest {
  protected:
    // Volumes of the two music players after each of `frames` frames.
    std::vector<std::pair<float, float>> FadeVolumes(AudioManager& manager, int frames) {
        std::vector<std::pair<float, float>> volumes;
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            volumes.emplace_back(manager.audioSource1->GetVolume(),
                                 manager.audioSource2->GetVolume());
        }
        return volumes;
    }

    std::shared_ptr<const AudioClip> trackA = AudioClip::CreateSilent("A", 30);
    std::shared_ptr<const AudioClip> trackB = AudioClip::CreateSilent("B", 30);
    std::shared_ptr<const AudioClip> trackC = AudioClip::CreateSilent("C", 30);
};

using Volumes = std::vector<std::pair<float, float>>;

// The fade's steps are float arithmetic; a rounding step apart is the same volume.
void ExpectVolumes(const Volumes& actual, const Volumes& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].first, expected[i].first, 1e-6) << "frame " << i + 1;
        EXPECT_NEAR(actual[i].second, expected[i].second, 1e-6) << "frame " << i + 1;
    }
}

TEST_F(AudioManagerTest, VolumesStartAtOneHalfAndPersistThroughAFreshStore) {
    AudioManager& manager = CreateAudioManager();
    EXPECT_EQ(manager.GetBackgroundVolume(), 0.5f);
    EXPECT_EQ(manager.GetSFXVolume(), 0.5f);
    EXPECT_EQ(manager.audioSource1->GetVolume(), 0.5f);
    EXPECT_EQ(manager.audioSource2->GetVolume(), 0.5f);
    EXPECT_EQ(manager.sfxSource->GetVolume(), 0.5f);

    manager.SetBackgroundVolume(0);
    manager.SetSFXVolume(7);  // beyond the maximum
    EXPECT_EQ(manager.audioSource1->GetVolume(), 0.0f);
    EXPECT_EQ(manager.sfxSource->GetVolume(), 1.0f);

    PreferenceStore fresh(preferencesPath);
    EXPECT_EQ(fresh.GetFloat(manager.BackgroundVolumePrefsKey(), 0.5f), 0.0f);
    EXPECT_EQ(fresh.GetFloat(manager.EffectsVolumePrefsKey(), 0.5f), AudioManager::MAX_VOLUME);
}

TEST_F(AudioManagerTest, TracksCrossFadeToTheStoredVolumeOverMixTime) {
    AudioManager& manager = CreateAudioManager(1);
    manager.SetBackgroundVolume(0.8f);

    manager.PlayBackgroundSound(trackA);
    EXPECT_EQ(manager.audioSource1->GetClip(), trackA);
    EXPECT_TRUE(manager.audioSource1->IsPlaying());
    EXPECT_EQ(manager.audioSource1->GetVolume(), 0.0f);
    ExpectVolumes(FadeVolumes(manager, 5),
                  {{0, 0.8f}, {0.2f, 0.6f}, {0.4f, 0.4f}, {0.6f, 0.2f}, {0.8f, 0}});

    manager.PlayBackgroundSound(trackB);
    EXPECT_EQ(manager.CurrentBackgroundSound(), trackB);
    ExpectVolumes(FadeVolumes(manager, 5),
                  {{0.8f, 0}, {0.6f, 0.2f}, {0.4f, 0.4f}, {0.2f, 0.6f}, {0, 0.8f}});
    // The faded-out player was stopped after mixTimeS.
    EXPECT_FALSE(manager.audioSource1->IsPlaying());
    EXPECT_TRUE(manager.audioSource2->IsPlaying());
    EXPECT_EQ(manager.audioSource2->GetClip(), trackB);
}

TEST_F(AudioManagerTest, AskingForThePlayingTrackChangesNothing) {
    AudioManager& manager = CreateAudioManager(1);
    manager.PlayBackgroundSound(trackA);
    engine.RunFrames(8);
    manager.PlayBackgroundSound(trackA);
    engine.RunFrames(8);
    EXPECT_TRUE(manager.audioSource1->IsPlaying());
    EXPECT_EQ(manager.audioSource1->GetVolume(), 0.5f);
    EXPECT_FALSE(manager.audioSource2->IsPlaying());
}

TEST_F(AudioManagerTest, WithMusicAtZeroTheFadeIsSilentThroughout) {
    AudioManager& manager = CreateAudioManager(1);
    manager.SetBackgroundVolume(0);
    manager.PlayBackgroundSound(trackA);
    engine.RunFrames(6);
    manager.PlayBackgroundSound(trackB);
    EXPECT_EQ(FadeVolumes(manager, 6), Volumes(6, {0.0f, 0.0f}));
    EXPECT_TRUE(manager.audioSource2->IsPlaying());
}

TEST_F(AudioManagerTest, ATrackAskedForDuringAFadeIsNotCutOffByTheEarlierStop) {
    AudioManager& manager = CreateAudioManager(1);
    manager.PlayBackgroundSound(trackA);
    engine.RunFrames(6);
    manager.PlayBackgroundSound(trackB);  // player 1 is to stop in 1 s
    engine.RunFrames(2);
    manager.PlayBackgroundSound(trackC);  // back on player 1
    engine.RunFrames(12);

    EXPECT_TRUE(manager.audioSource1->IsPlaying());
    EXPECT_EQ(manager.audioSource1->GetClip(), trackC);
    EXPECT_EQ(manager.audioSource1->GetVolume(), 0.5f);
    EXPECT_FALSE(manager.audioSource2->IsPlaying());
}

TEST_F(AudioManagerTest, EffectsOverlapAndNoClipPlaysNothing) {
    AudioManager& manager = CreateAudioManager();
    manager.PlayFX(nullptr);
    EXPECT_FALSE(manager.sfxSource->IsPlaying());

    manager.PlayFX(AudioClip::CreateSilent("tap", 0.5));
    engine.Step();
    manager.PlayFX(AudioClip::CreateSilent("tap", 0.5));
    engine.Step();
    // The first has ended; the second still plays.
    EXPECT_TRUE(manager.sfxSource->IsPlaying());
    engine.Step();
    EXPECT_FALSE(manager.sfxSource->IsPlaying());
}

}  // namespace
}  // namespace tollavex
