// The synthesized sounds the build writes: they must load through the mixer and fit their jobs.
#include "settings/audio/SoundAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

namespace tollavex {
namespace {

std::string AssetPath(std::string_view relative) {
    return std::string(TOLLAVEX_ASSETS_DIR "/") + std::string(relative);
}

struct WavFormat {
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
};

WavFormat ReadFormat(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[36] = {};
    in.read(header, sizeof header);
    auto le = [&](int at, int bytes) {
        uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = (v << 8) | static_cast<uint8_t>(header[at + i]);
        return v;
    };
    if (std::string(header, 4) != "RIFF" || std::string(header + 8, 8) != "WAVEfmt ")
        return {};
    return {static_cast<uint16_t>(le(20, 2)), static_cast<uint16_t>(le(22, 2)), le(24, 4),
            static_cast<uint16_t>(le(34, 2))};
}

// The 16-bit samples of a PCM WAV file (all channels interleaved); empty when there is no data
// chunk.
std::vector<int16_t> ReadSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint32_t size = 0;
        for (int i = 3; i >= 0; --i)
            size = (size << 8) | static_cast<uint8_t>(bytes[at + 4 + i]);
        if (std::string(&bytes[at], 4) == "data") {
            const size_t end = std::min(bytes.size(), at + 8 + size);
            for (size_t i = at + 8; i + 1 < end; i += 2)
                samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                                       (static_cast<uint8_t>(bytes[i + 1]) << 8)));
            break;
        }
        at += 8 + size + (size & 1);
    }
    return samples;
}

struct SoundCase {
    std::string_view path;
    double minSeconds;
    double maxSeconds;
};

TEST(SoundAssetsTest, EverySoundIsA16BitWavThatLoadsWithTheRightLength) {
    ASSERT_TRUE(AudioDevice::Default().CanDecode());
    std::vector<SoundCase> cases = {{SoundAssets::BUTTON_PRESS, 0.05, 0.12}};
    for (std::string_view track : SoundAssets::MUSIC_TRACKS)
        cases.push_back({track, 30, 90});
    ASSERT_GE(cases.size(), 4u);
    uintmax_t totalBytes = 0;
    for (const SoundCase& c : cases) {
        const std::string path = AssetPath(c.path);
        SCOPED_TRACE(path);
        ASSERT_TRUE(std::filesystem::exists(path))
            << "the build writes it (target tollavex-sounds)";
        totalBytes += std::filesystem::file_size(path);
        const WavFormat format = ReadFormat(path);
        EXPECT_EQ(format.format, 1);  // PCM
        EXPECT_EQ(format.bits, 16);
        EXPECT_TRUE(format.rate == 22050 || format.rate == 44100) << format.rate;
        EXPECT_TRUE(format.channels == 1 || format.channels == 2);

        const auto clip = AudioClip::Load(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->Length(), c.minSeconds);
        EXPECT_LE(clip->Length(), c.maxSeconds);
    }
    EXPECT_LT(totalBytes, uintmax_t{8} << 20) << "the sounds should stay a few megabytes";
}

// A synthesis fault tends to show as silence (a filter gone to NaN) or as a wall of clipping.
TEST(SoundAssetsTest, MusicSoundsThroughoutWithoutClipping) {
    for (std::string_view track : SoundAssets::MUSIC_TRACKS) {
        const std::string path = AssetPath(track);
        SCOPED_TRACE(path);
        const WavFormat format = ReadFormat(path);
        const std::vector<int16_t> samples = ReadSamples(path);
        ASSERT_GT(format.rate, 0u);
        const size_t window = format.rate * format.channels * 2;  // two seconds
        ASSERT_GE(samples.size(), window * 10);
        for (size_t start = 0; start + window <= samples.size(); start += window) {
            double sum = 0;
            size_t clipped = 0;
            for (size_t i = start; i < start + window; ++i) {
                sum += static_cast<double>(samples[i]) * samples[i];
                clipped += samples[i] == INT16_MAX || samples[i] == INT16_MIN;
            }
            const double rms = std::sqrt(sum / static_cast<double>(window)) / 32768.0;
            EXPECT_GT(rms, 0.03) << "quiet at " << start / (format.rate * format.channels) << " s";
            EXPECT_LT(rms, 0.5) << "too loud at " << start / (format.rate * format.channels)
                                << " s";
            EXPECT_EQ(clipped, 0u);
        }
    }
}

}  // namespace
}  // namespace tollavex
