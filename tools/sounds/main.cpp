// Writes the app's synthesized sounds into a folder (the build passes assets/sounds).
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "Tracks.h"
#include "Wav.h"
#include "settings/audio/SoundAssets.h"

using namespace tollavex;

namespace {

constexpr int EFFECT_RATE = 44100;
// Music at half the rate keeps the three tracks to a few megabytes.
constexpr int MUSIC_RATE = 22050;

struct Output {
    std::string_view assetPath;
    int rate;
    std::function<std::vector<int16_t>(int)> make;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <assets folder>\n";
        return 2;
    }
    const std::filesystem::path assets = argv[1];
    std::error_code error;
    std::filesystem::create_directories(assets / SoundAssets::SOUNDS_FOLDER, error);
    if (error) {
        std::cerr << "sounds: cannot create " << (assets / SoundAssets::SOUNDS_FOLDER) << ": "
                  << error.message() << "\n";
        return 1;
    }
    const std::vector<Output> outputs = {
        {SoundAssets::BUTTON_PRESS, EFFECT_RATE, synth::ButtonPressSound},
        {SoundAssets::MUSIC_TRACKS[0], MUSIC_RATE, synth::MatchdayTrack},
        {SoundAssets::MUSIC_TRACKS[1], MUSIC_RATE, synth::LoungeTrack},
        {SoundAssets::MUSIC_TRACKS[2], MUSIC_RATE, synth::TerraceTrack},
    };
    for (const Output& output : outputs) {
        const std::vector<int16_t> samples = output.make(output.rate);
        std::string message;
        const std::string path = (assets / output.assetPath).string();
        if (!synth::WriteWav(path, samples, output.rate, 1, message)) {
            std::cerr << "sounds: " << message << "\n";
            return 1;
        }
    }
    return 0;
}
