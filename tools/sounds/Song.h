#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Instruments.h"

namespace tollavex::synth {

// A piece in bars of four beats, mixed from buses. The reverb tail that rings past the last
// bar is folded back onto the start, so the rendered loop repeats without a seam.
class Song {
  public:
    Song(int sampleRate, double bpm, int bars, double tailS = 3);

    int Rate() const { return rate; }
    int Bars() const { return bars; }
    double BeatSeconds() const { return 60.0 / bpm; }
    // Seconds from the start to beat `beat` of bar `bar` (both from 0).
    double At(int bar, double beat) const { return (bar * 4 + beat) * BeatSeconds(); }
    double LoopSeconds() const { return bars * 4 * BeatSeconds(); }

    // A bus mixed at `gain`, sending `reverbSend` of itself into the shared room.
    Bus& AddBus(float gain, float reverbSend);

    // 16-bit mono samples of exactly one loop, peaking just below full scale.
    std::vector<int16_t> Render(double roomSize, double roomDamping, float roomGain) const;

  private:
    struct Channel {
        std::unique_ptr<Bus> bus;
        float gain;
        float send;
    };
    int rate;
    double bpm;
    int bars;
    double tailS;
    std::vector<Channel> channels;
};

// Scales `mix` so that its peak is `peak` (after a gentle saturation of the loudest hits) and
// converts to 16-bit samples.
std::vector<int16_t> Master(std::vector<float> mix, float peak);

}  // namespace tollavex::synth
