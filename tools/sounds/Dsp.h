#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace tollavex::synth {

constexpr double TWO_PI = 2 * std::numbers::pi;

// A fixed-seed noise source: the same seed gives the same sounds on every build.
class Rng {
  public:
    explicit Rng(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    uint32_t NextBits() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // -1..1
    float Bipolar() { return static_cast<float>(NextBits() & 0xFFFFFF) / 8388607.5f - 1.0f; }
    // 0..1
    float Unit() { return static_cast<float>(NextBits() & 0xFFFFFF) / 16777215.0f; }

  private:
    uint32_t state;
};

inline double NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Band-limited saw and square (polyBLEP): bright without the aliasing whistle of naive ones.
float PolyBlep(double phase, double step);
float Saw(double phase, double step);
float Square(double phase, double step);
inline float Sine(double phase) {
    return static_cast<float>(std::sin(TWO_PI * phase));
}
inline float Triangle(double phase) {
    const double p = phase - std::floor(phase);
    return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
}

// Attack, decay, sustain level, release, in seconds; value at time t of a note held `held` s.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;

    double At(double t, double held) const;
    double Length(double held) const { return held + release; }
};

// State-variable filter (trapezoidal, stable at any cutoff): low, band and high pass at once.
class StateVariableFilter {
  public:
    void Set(double cutoffHz, double q, int sampleRate);
    void Process(float in);
    float Low() const { return low; }
    float Band() const { return band; }
    float High() const { return high; }

  private:
    float a1 = 1, a2 = 0, a3 = 0;
    float damping = 1.0f;
    float ic1 = 0, ic2 = 0;
    float low = 0, band = 0, high = 0;
};

class OnePoleLowPass {
  public:
    void Set(double cutoffHz, int sampleRate);
    float Process(float in) { return state += coefficient * (in - state); }

  private:
    float coefficient = 1;
    float state = 0;
};

// A small room: parallel combs into series all-passes, mono.
class Reverb {
  public:
    Reverb(int sampleRate, double size, double damping);
    float Process(float in);

  private:
    struct Comb {
        std::vector<float> line;
        size_t index = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        size_t index = 0;
    };
    std::vector<Comb> combs;
    std::vector<AllPass> allPasses;
    float feedback;
    float damp;
};

}  // namespace tollavex::synth
