#include "settings/audio/BackgroundSound.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AudioTestScene.h"
#include "platform/engine/Log.h"

namespace tollavex {
namespace {

using audio_test::AudioSceneTest;
using Clips = std::vector<std::shared_ptr<const AudioClip>>;

class BackgroundSoundTest : public AudioSceneTest {
  protected:
    BackgroundSound& CreatePlaylist(Clips clips) {
        Engine::ActivationScope scope(engine);
        SceneObject& object = engine.Scenes().GetKeptScene().CreateObject("BackgroundSound");
        auto& playlist = object.AddComponent<BackgroundSound>();
        playlist.audioClips = std::move(clips);
        auto& entry = object.AddComponent<SingletonEntry>();
        entry.entry = playlist;
        return playlist;
    }

    static Clips MakeClips(int count, double lengthS) {
        Clips clips;
        for (int i = 0; i < count; ++i)
            clips.push_back(AudioClip::CreateSilent("track" + std::to_string(i), lengthS));
        return clips;
    }

    struct Change {
        int frame;
        std::shared_ptr<const AudioClip> track;
    };
    // The track playing now (frame 0), then every frame of the next `frames` at which the
    // manager was asked for a new one.
    std::vector<Change> TrackChanges(const AudioManager& manager, int frames) {
        std::vector<Change> changes{{0, manager.CurrentBackgroundSound()}};
        for (int frame = 1; frame <= frames; ++frame) {
            engine.Step();
            const auto& track = manager.CurrentBackgroundSound();
            if (changes.back().track != track)
                changes.push_back({frame, track});
        }
        return changes;
    }
};

TEST_F(BackgroundSoundTest, WaitsForTheAudioManagerBeforePlaying) {
    CreatePlaylist(MakeClips(3, 10));
    engine.RunFrames(5);
    AudioManager& manager = CreateAudioManager();
    EXPECT_EQ(manager.CurrentBackgroundSound(), nullptr);
    engine.Step();
    EXPECT_NE(manager.CurrentBackgroundSound(), nullptr);
    EXPECT_TRUE(manager.audioSource1->IsPlaying());
}

TEST_F(BackgroundSoundTest, EachTrackFollowsTheLastMixTimeBeforeItsEndAndNeverRepeats) {
    struct Case {
        int clipCount;
        double clipLengthS;
        float mixTimeS;
        // Frames of 0.25 s from one track to the next.
        int framesPerTrack;
    };
    const Case cases[] = {
        {2, 1.0, 0.5f, 2},
        {3, 1.0, 0.5f, 2},
        // Shorter than the fade: the next track comes in the next frame.
        {2, 0.25, 1.0f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clipCount << " clips of " << c.clipLengthS << " s");
        Singleton::Clear();
        AudioManager& manager = CreateAudioManager(c.mixTimeS);
        const Clips clips = MakeClips(c.clipCount, c.clipLengthS);
        BackgroundSound& playlist = CreatePlaylist(clips);

        const auto changes = TrackChanges(manager, 1200);
        // A track asked for twice in a row would be ignored and show as a longer gap.
        ASSERT_NE(changes.front().track, nullptr);
        ASSERT_EQ(changes.size(), 1200u / c.framesPerTrack + 1);
        for (size_t i = 1; i < changes.size(); ++i)
            ASSERT_EQ(changes[i].frame - changes[i - 1].frame, c.framesPerTrack) << "change " << i;
        std::set<const AudioClip*> heard;
        for (const auto& change : changes)
            heard.insert(change.track.get());
        EXPECT_EQ(heard.size(), clips.size());

        engine.Destroy(manager.GetSceneObject());
        engine.Destroy(playlist.GetSceneObject());
        engine.Step();
    }
}

TEST_F(BackgroundSoundTest, ASingleShortClipIsAskedForOnceAndTheLoopEndsNowhere) {
    AudioManager& manager = CreateAudioManager(2);
    const Clips clips = MakeClips(1, 0.5);
    BackgroundSound& playlist = CreatePlaylist(clips);
    engine.RunFrames(20);
    EXPECT_EQ(manager.CurrentBackgroundSound(), clips[0]);
    EXPECT_EQ(playlist.currentIndex, 0);
    // The clip does not loop: after its half second the music is over.
    EXPECT_FALSE(manager.audioSource1->IsPlaying());
    EXPECT_FALSE(manager.audioSource2->IsPlaying());
}

TEST_F(BackgroundSoundTest, AnEmptyPlaylistPlaysNothing) {
    AudioManager& manager = CreateAudioManager();
    LogCapture capture;
    CreatePlaylist({});
    engine.RunFrames(3);
    EXPECT_EQ(manager.CurrentBackgroundSound(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "playlist is empty"));
}

}  // namespace
}  // namespace tollavex
