#include "platform/audio/SoundPlayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "storage/files/StorageTestSupport.h"

namespace tollavex {
namespace {

// An eighth of a second per frame adds up exactly.
constexpr double kFrame = 0.125;

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A PCM WAV file of silence.
std::string WavBytes(uint32_t frequency, uint16_t channels, uint16_t bits, uint32_t frames) {
    const uint32_t blockAlign = channels * bits / 8u;
    const uint32_t dataSize = frames * blockAlign;
    std::string out = "RIFF";
    PutLittleEndian(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, channels, 2);
    PutLittleEndian(out, frequency, 4);
    PutLittleEndian(out, frequency * blockAlign, 4);
    PutLittleEndian(out, blockAlign, 2);
    PutLittleEndian(out, bits, 2);
    out += "data";
    PutLittleEndian(out, dataSize, 4);
    out.append(dataSize, bits == 8 ? '\x80' : '\0');
    return out;
}

TEST(AudioClipTest, LoadsWavFilesAndReportsTheirLength) {
    ASSERT_TRUE(AudioDevice::Default().IsSilent());
    storage_test::TemporaryFolder folder;
    struct Case {
        uint32_t frequency;
        uint16_t channels;
        uint16_t bits;
        uint32_t frames;
        double length;
    };
    // The second is converted to the mixer's rate and layout on the way in.
    const Case cases[] = {{44100, 2, 16, 22050, 0.5}, {22050, 1, 8, 5512, 0.25}};
    for (const auto& c : cases) {
        const std::string path = folder / ("clip" + std::to_string(c.frequency) + ".wav");
        storage_test::WriteRaw(path, WavBytes(c.frequency, c.channels, c.bits, c.frames));
        auto clip = AudioClip::Load(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_EQ(clip->Name(), "clip" + std::to_string(c.frequency) + ".wav");
        EXPECT_NEAR(clip->Length(), c.length, 0.001);
    }
}

TEST(AudioClipTest, MissingOrUndecodableFilesGiveNoClip) {
    storage_test::TemporaryFolder folder;
    storage_test::WriteRaw(folder / "noise.ogg", "not a sound at all");
    storage_test::WriteRaw(folder / "cut.wav", WavBytes(44100, 2, 16, 100).substr(0, 30));
    for (const std::string name : {"absent.wav", "noise.ogg", "cut.wav"}) {
        LogCapture capture;
        EXPECT_EQ(AudioClip::Load(folder / name), nullptr) << name;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, name)) << name;
    }
}

class SoundPlayerTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.fixedDeltaTime = kFrame}};
    SoundPlayer& player =
        engine.Scenes().GetKeptScene().CreateObject("Speaker").AddComponent<SoundPlayer>();
    std::shared_ptr<const AudioClip> halfSecond = AudioClip::CreateSilent("half", 0.5);
};

TEST_F(SoundPlayerTest, OnTheSilentDeviceAClipPlaysForItsLengthInFrameTime) {
    ASSERT_EQ(halfSecond->Length(), 0.5);
    player.SetClip(halfSecond);
    EXPECT_FALSE(player.IsPlaying());
    player.Play();
    engine.RunFrames(3);
    EXPECT_TRUE(player.IsPlaying());
    engine.Step();
    EXPECT_FALSE(player.IsPlaying());

    // Play again starts from the beginning.
    player.Play();
    engine.RunFrames(2);
    player.Play();
    engine.RunFrames(3);
    EXPECT_TRUE(player.IsPlaying());
    engine.Step();
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(SoundPlayerTest, LoopingPlaysUntilStopped) {
    player.SetClip(halfSecond);
    player.loop = true;
    player.Play();
    engine.RunFrames(40);
    EXPECT_TRUE(player.IsPlaying());
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(SoundPlayerTest, OneShotsOverlapTheClipAndEachOtherAndStopWithIt) {
    player.SetClip(halfSecond);
    player.Play();
    engine.RunFrames(2);
    player.PlayOneShot(halfSecond);
    player.PlayOneShot(AudioClip::CreateSilent("quarter", 0.25));
    engine.RunFrames(2);
    // The clip has ended; the first one-shot still sounds.
    EXPECT_TRUE(player.IsPlaying());
    engine.RunFrames(2);
    EXPECT_FALSE(player.IsPlaying());

    player.Play();
    player.PlayOneShot(halfSecond);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    player.PlayOneShot(nullptr);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(SoundPlayerTest, ChangingTheClipStopsTheOldOne) {
    player.SetClip(halfSecond);
    player.Play();
    player.SetClip(halfSecond);
    EXPECT_TRUE(player.IsPlaying());
    player.SetClip(AudioClip::CreateSilent("other", 0.5));
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(SoundPlayerTest, AnInactivePlayerIsSilentAndDeactivatingStopsIt) {
    player.SetClip(halfSecond);
    player.loop = true;
    player.Play();
    player.GetSceneObject().SetActive(false);
    EXPECT_FALSE(player.IsPlaying());

    LogCapture capture;
    player.Play();
    player.PlayOneShot(halfSecond);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Speaker"));
}

TEST_F(SoundPlayerTest, VolumeStaysBetweenZeroAndOne) {
    const std::pair<float, float> cases[] = {{0.3f, 0.3f}, {-1.0f, 0.0f}, {4.0f, 1.0f}};
    for (auto [given, kept] : cases) {
        player.SetVolume(given);
        EXPECT_EQ(player.GetVolume(), kept) << given;
    }
}

}  // namespace
}  // namespace tollavex
