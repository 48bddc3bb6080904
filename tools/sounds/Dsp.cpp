#include "Dsp.h"

#include <algorithm>

namespace tollavex::synth {

float PolyBlep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return static_cast<float>(t + t - t * t - 1);
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return static_cast<float>(t * t + t + t + 1);
    }
    return 0;
}

float Saw(double phase, double step) {
    const double p = phase - std::floor(phase);
    return static_cast<float>(2 * p - 1) - PolyBlep(p, step);
}

float Square(double phase, double step) {
    const double p = phase - std::floor(phase);
    const double q = p + 0.5 - std::floor(p + 0.5);
    return (p < 0.5 ? 1.0f : -1.0f) + PolyBlep(p, step) - PolyBlep(q, step);
}

double Adsr::At(double t, double held) const {
    if (t < 0)
        return 0;
    auto holding = [this](double u) {
        if (u < attack)
            return u / attack;
        u -= attack;
        if (u < decay)
            return 1 - (1 - sustain) * (u / decay);
        return sustain;
    };
    if (t < held)
        return holding(t);
    const double fromLevel = holding(held);
    const double r = t - held;
    return r >= release ? 0 : fromLevel * (1 - r / release);
}

void StateVariableFilter::Set(double cutoffHz, double q, int sampleRate) {
    const double limited = std::clamp(cutoffHz, 10.0, sampleRate * 0.45);
    const double g = std::tan(std::numbers::pi * limited / sampleRate);
    const double k = 1 / std::max(0.5, q);
    damping = static_cast<float>(k);
    a1 = static_cast<float>(1 / (1 + g * (g + k)));
    a2 = static_cast<float>(g * a1);
    a3 = static_cast<float>(g * a2);
}

void StateVariableFilter::Process(float in) {
    const float v3 = in - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    low = v2;
    band = v1;
    high = in - damping * v1 - v2;
}

void OnePoleLowPass::Set(double cutoffHz, int sampleRate) {
    coefficient = static_cast<float>(1 - std::exp(-TWO_PI * cutoffHz / sampleRate));
}

Reverb::Reverb(int sampleRate, double size, double damping)
    : feedback(static_cast<float>(0.7 + 0.28 * size)), damp(static_cast<float>(damping)) {
    // Mutually prime delays (tuned at 44.1 kHz) so the echoes do not pile up on one pitch.
    const int combDelays[] = {1116, 1188, 1277, 1356, 1422, 1491};
    const int allPassDelays[] = {556, 441, 341};
    const double scale = sampleRate / 44100.0;
    for (int d : combDelays)
        combs.push_back({std::vector<float>(static_cast<size_t>(d * scale) + 1)});
    for (int d : allPassDelays)
        allPasses.push_back({std::vector<float>(static_cast<size_t>(d * scale) + 1)});
}

float Reverb::Process(float in) {
    float out = 0;
    for (Comb& comb : combs) {
        const float delayed = comb.line[comb.index];
        comb.store = delayed * (1 - damp) + comb.store * damp;
        comb.line[comb.index] = in + comb.store * feedback;
        comb.index = (comb.index + 1) % comb.line.size();
        out += delayed;
    }
    out /= static_cast<float>(combs.size());
    for (AllPass& pass : allPasses) {
        const float delayed = pass.line[pass.index];
        pass.line[pass.index] = out + delayed * 0.5f;
        pass.index = (pass.index + 1) % pass.line.size();
        out = delayed - out;
    }
    return out;
}

}  // namespace tollavex::synth
