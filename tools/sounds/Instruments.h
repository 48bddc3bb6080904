#pragma once

#include <cstddef>
#include <vector>

#include "Dsp.h"

namespace tollavex::synth {

// One mono track of a mix: instruments add into it, the mixer sums the buses.
class Bus {
  public:
    Bus(int sampleRate, double lengthS);

    int Rate() const { return rate; }
    size_t Size() const { return samples.size(); }
    double Seconds(size_t index) const { return static_cast<double>(index) / rate; }
    size_t IndexAt(double seconds) const;
    void Add(size_t index, float value) {
        if (index < samples.size())
            samples[index] += value;
    }
    std::vector<float>& Samples() { return samples; }
    const std::vector<float>& Samples() const { return samples; }

  private:
    int rate;
    std::vector<float> samples;
};

// Drums: each hit starts at `at` seconds.
void Kick(Bus& bus, double at, float gain);
void Snare(Bus& bus, double at, float gain, Rng& rng);
void Clap(Bus& bus, double at, float gain, Rng& rng);
void Hat(Bus& bus, double at, float gain, bool open, Rng& rng);
void Shaker(Bus& bus, double at, float gain, Rng& rng);
void Rim(Bus& bus, double at, float gain);
void Tom(Bus& bus, double at, double midi, float gain);
void Cymbal(Bus& bus, double at, float gain, Rng& rng);

// Pitched voices: a note of `midi` held for `held` seconds (the release rings on after it).
void Bass(Bus& bus, double at, double held, double midi, float gain, float brightness);
void Pluck(Bus& bus, double at, double held, double midi, float gain);
void Pad(Bus& bus, double at, double held, double midi, float gain, double cutoffHz, Rng& rng);
void ElectricPiano(Bus& bus, double at, double held, double midi, float gain);
void Bell(Bus& bus, double at, double held, double midi, float gain);
void Lead(Bus& bus, double at, double held, double midi, float gain);
void Brass(Bus& bus, double at, double held, double midi, float gain);

// Lowers `bus` after every kick time and lets it swell back: the pumping of dance music.
void Duck(Bus& bus, const std::vector<double>& kickTimes, float depth, double recoveryS);

}  // namespace tollavex::synth
