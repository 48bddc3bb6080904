#include "Song.h"

#include <algorithm>
#include <cmath>

namespace tollavex::synth {

Song::Song(int sampleRate, double bpm, int bars, double tailS)
    : rate(sampleRate), bpm(bpm), bars(bars), tailS(tailS) {}

Bus& Song::AddBus(float gain, float reverbSend) {
    channels.push_back({std::make_unique<Bus>(rate, LoopSeconds() + tailS), gain, reverbSend});
    return *channels.back().bus;
}

std::vector<int16_t> Song::Render(double roomSize, double roomDamping, float roomGain) const {
    const auto total = static_cast<size_t>(std::ceil((LoopSeconds() + tailS) * rate));
    std::vector<float> dry(total, 0.0f), send(total, 0.0f);
    for (const Channel& channel : channels) {
        const auto& samples = channel.bus->Samples();
        for (size_t i = 0; i < std::min(total, samples.size()); ++i) {
            dry[i] += samples[i] * channel.gain;
            send[i] += samples[i] * channel.gain * channel.send;
        }
    }
    // Whatever sounds past the loop's end belongs at its start.
    const auto loop = static_cast<size_t>(std::llround(LoopSeconds() * rate));
    std::vector<float> mix(loop, 0.0f), loopSend(loop, 0.0f);
    for (size_t i = 0; i < total; ++i) {
        mix[i % loop] += dry[i];
        loopSend[i % loop] += send[i];
    }
    // The room runs over the loop twice and only the second pass is kept: at the loop's start it
    // still rings with the end, as it will when the loop repeats.
    Reverb room(rate, roomSize, roomDamping);
    for (float v : loopSend)
        room.Process(v);
    for (size_t i = 0; i < loop; ++i)
        mix[i] += room.Process(loopSend[i]) * roomGain;
    return Master(std::move(mix), 0.89f);
}

std::vector<int16_t> Master(std::vector<float> mix, float peak) {
    float loudest = 0;
    for (float v : mix)
        loudest = std::max(loudest, std::abs(v));
    if (loudest <= 0)
        return std::vector<int16_t>(mix.size(), 0);
    // Normalise, then round off the few loudest peaks rather than clip them.
    constexpr float drive = 1.4f;
    const float norm = std::tanh(drive);
    float shapedPeak = 0;
    for (float& v : mix) {
        v = std::tanh(drive * v / loudest) / norm;
        shapedPeak = std::max(shapedPeak, std::abs(v));
    }
    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        const float scaled = std::clamp(mix[i] / shapedPeak * peak, -1.0f, 1.0f);
        out[i] = static_cast<int16_t>(std::lround(scaled * 32767));
    }
    return out;
}

}  // namespace tollavex::synth
