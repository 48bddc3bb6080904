#include "Instruments.h"

#include <algorithm>
#include <cmath>

namespace tollavex::synth {

Bus::Bus(int sampleRate, double lengthS)
    : rate(sampleRate), samples(static_cast<size_t>(std::ceil(lengthS * sampleRate))) {}

size_t Bus::IndexAt(double seconds) const {
    return seconds <= 0 ? 0 : static_cast<size_t>(std::llround(seconds * rate));
}

namespace {

// Calls voice(t, index) for every sample of a sound `length` seconds long starting at `at`.
template <typename Voice>
void Render(Bus& bus, double at, double length, Voice voice) {
    const size_t start = bus.IndexAt(at);
    const auto count = static_cast<size_t>(length * bus.Rate());
    for (size_t i = 0; i < count && start + i < bus.Size(); ++i) {
        bus.Add(start + i, voice(static_cast<double>(i) / bus.Rate()));
    }
}

// A short fade at both ends so no note starts or stops with a click.
double EdgeFade(double t, double length, double fade = 0.004) {
    return std::clamp(std::min(t / fade, (length - t) / fade), 0.0, 1.0);
}

}  // namespace

void Kick(Bus& bus, double at, float gain) {
    double phase = 0;
    const double length = 0.42;
    Render(bus, at, length, [&](double t) {
        const double hz = 46 + 120 * std::exp(-t * 30);
        phase += hz / bus.Rate();
        const double body = std::sin(TWO_PI * phase) * std::exp(-t * 7.5);
        const double click = std::sin(TWO_PI * phase * 3) * std::exp(-t * 220) * 0.25;
        return static_cast<float>(gain * (body + click) * EdgeFade(t, length, 0.002));
    });
}

void Snare(Bus& bus, double at, float gain, Rng& rng) {
    StateVariableFilter filter;
    filter.Set(3200, 0.9, bus.Rate());
    const double length = 0.3;
    Render(bus, at, length, [&](double t) {
        filter.Process(rng.Bipolar());
        const double tone = std::sin(TWO_PI * 185 * t) * std::exp(-t * 28) * 0.55;
        const double noise = (filter.Band() + filter.High() * 0.6) * std::exp(-t * 15);
        return static_cast<float>(gain * (tone + noise) * EdgeFade(t, length, 0.001));
    });
}

void Clap(Bus& bus, double at, float gain, Rng& rng) {
    StateVariableFilter filter;
    filter.Set(1300, 2.2, bus.Rate());
    const double length = 0.35;
    Render(bus, at, length, [&](double t) {
        filter.Process(rng.Bipolar());
        // A few hands slightly apart, then the room.
        double env = 0;
        for (double offset : {0.0, 0.012, 0.023}) {
            if (t >= offset)
                env = std::max(env, std::exp(-(t - offset) * 170));
        }
        if (t >= 0.03)
            env = std::max(env, 0.55 * std::exp(-(t - 0.03) * 16));
        return static_cast<float>(gain * 2.2 * filter.Band() * env * EdgeFade(t, length, 0.001));
    });
}

void Hat(Bus& bus, double at, float gain, bool open, Rng& rng) {
    StateVariableFilter filter;
    filter.Set(6000, 0.7, bus.Rate());
    const double length = open ? 0.45 : 0.09;
    const double decay = open ? 8 : 60;
    float previous = 0;
    Render(bus, at, length, [&](double t) {
        const float noise = rng.Bipolar();
        filter.Process(noise - previous);  // differencing tilts the noise up to the sizzle
        previous = noise;
        return static_cast<float>(gain * filter.High() * std::exp(-t * decay) *
                                  EdgeFade(t, length, 0.001));
    });
}

void Shaker(Bus& bus, double at, float gain, Rng& rng) {
    StateVariableFilter filter;
    filter.Set(5000, 1.2, bus.Rate());
    const double length = 0.12;
    Render(bus, at, length, [&](double t) {
        filter.Process(rng.Bipolar());
        const double env = std::min(t / 0.018, 1.0) * std::exp(-t * 30);
        return static_cast<float>(gain * (filter.High() + filter.Band() * 0.5) * env *
                                  EdgeFade(t, length));
    });
}

void Rim(Bus& bus, double at, float gain) {
    const double length = 0.08;
    Render(bus, at, length, [&](double t) {
        const double v = std::sin(TWO_PI * 820 * t) * 0.6 + std::sin(TWO_PI * 1650 * t) * 0.4;
        return static_cast<float>(gain * v * std::exp(-t * 70) * EdgeFade(t, length, 0.0008));
    });
}

void Tom(Bus& bus, double at, double midi, float gain) {
    const double base = NoteHz(midi);
    double phase = 0;
    const double length = 0.5;
    Render(bus, at, length, [&](double t) {
        phase += base * (1 + 0.6 * std::exp(-t * 25)) / bus.Rate();
        return static_cast<float>(gain * std::sin(TWO_PI * phase) * std::exp(-t * 6.5) *
                                  EdgeFade(t, length, 0.002));
    });
}

void Cymbal(Bus& bus, double at, float gain, Rng& rng) {
    StateVariableFilter filter;
    filter.Set(4500, 0.6, bus.Rate());
    const double length = 2.2;
    float previous = 0;
    Render(bus, at, length, [&](double t) {
        const float noise = rng.Bipolar();
        filter.Process(noise - previous);
        previous = noise;
        return static_cast<float>(gain * filter.High() * std::exp(-t * 2.2) *
                                  EdgeFade(t, length, 0.003));
    });
}

void Bass(Bus& bus, double at, double held, double midi, float gain, float brightness) {
    const double hz = NoteHz(midi);
    const double step = hz / bus.Rate();
    const Adsr env{0.004, 0.18, 0.65, 0.05};
    StateVariableFilter filter;
    double phase = 0;
    const double length = env.Length(held);
    Render(bus, at, length, [&](double t) {
        filter.Set(180 + brightness * 1400 * std::exp(-t * 10), 1.1, bus.Rate());
        phase += step;
        filter.Process(Saw(phase, step));
        const double sub = std::sin(TWO_PI * phase) * 0.7;
        return static_cast<float>(gain * (filter.Low() * 0.8 + sub) * env.At(t, held) *
                                  EdgeFade(t, length));
    });
}

void Pluck(Bus& bus, double at, double held, double midi, float gain) {
    const double hz = NoteHz(midi);
    const double step = hz / bus.Rate();
    StateVariableFilter filter;
    double phase = 0;
    const double length = held + 0.25;
    Render(bus, at, length, [&](double t) {
        filter.Set(400 + 3000 * std::exp(-t * 18), 1.4, bus.Rate());
        phase += step;
        filter.Process(Saw(phase, step) * 0.6f + Square(phase * 1.005, step) * 0.4f);
        return static_cast<float>(gain * filter.Low() * std::exp(-t * 9) * EdgeFade(t, length));
    });
}

void Pad(Bus& bus, double at, double held, double midi, float gain, double cutoffHz, Rng& rng) {
    const double hz = NoteHz(midi);
    const Adsr env{0.35, 0.6, 0.8, 0.9};
    // Three voices a few cents apart, starting at random phases: a wide, slowly beating chord.
    const double detune[] = {-0.07, 0.0, 0.07};
    double phases[3];
    for (double& p : phases)
        p = rng.Unit();
    OnePoleLowPass first, second;
    first.Set(cutoffHz, bus.Rate());
    second.Set(cutoffHz * 1.5, bus.Rate());
    const double length = env.Length(held);
    Render(bus, at, length, [&](double t) {
        float sum = 0;
        for (int v = 0; v < 3; ++v) {
            const double step = hz * std::pow(2.0, detune[v] / 12) / bus.Rate();
            phases[v] += step;
            sum += Saw(phases[v], step);
        }
        const float filtered = second.Process(first.Process(sum / 3));
        return static_cast<float>(gain * filtered * env.At(t, held) * EdgeFade(t, length));
    });
}

void ElectricPiano(Bus& bus, double at, double held, double midi, float gain) {
    const double hz = NoteHz(midi);
    const double length = held + 0.35;
    Render(bus, at, length, [&](double t) {
        // Two-operator FM: the modulation fades faster than the tone, a bright strike that mellows.
        const double index = 1.6 * std::exp(-t * 4.5) + 0.25;
        const double modulator = std::sin(TWO_PI * hz * t) * index;
        const double tine = hz * 7 < bus.Rate() / 2.5
                                ? std::sin(TWO_PI * hz * 7 * t) * 0.12 * std::exp(-t * 22)
                                : 0;
        const double tone = std::sin(TWO_PI * hz * t + modulator) + tine;
        const double release = t < held ? 1 : std::max(0.0, 1 - (t - held) / 0.35);
        const double tremolo = 1 + 0.08 * std::sin(TWO_PI * 4.8 * t);
        return static_cast<float>(gain * tone * std::exp(-t * 1.1) * release * tremolo *
                                  EdgeFade(t, length));
    });
}

void Bell(Bus& bus, double at, double held, double midi, float gain) {
    const double hz = NoteHz(midi);
    const double length = held + 1.2;
    Render(bus, at, length, [&](double t) {
        const double modulator = std::sin(TWO_PI * hz * 3.5 * t) * 0.9 * std::exp(-t * 6);
        const double tone = std::sin(TWO_PI * hz * t + modulator);
        return static_cast<float>(gain * tone * std::exp(-t * 2.4) * EdgeFade(t, length));
    });
}

void Lead(Bus& bus, double at, double held, double midi, float gain) {
    const double hz = NoteHz(midi);
    const Adsr env{0.012, 0.2, 0.7, 0.12};
    StateVariableFilter filter;
    filter.Set(2600, 0.9, bus.Rate());
    double phase = 0;
    const double length = env.Length(held);
    Render(bus, at, length, [&](double t) {
        // Vibrato creeps in once the note has settled.
        const double vibrato =
            1 + 0.004 * std::sin(TWO_PI * 5.5 * t) * std::min(1.0, std::max(0.0, (t - 0.18) / 0.2));
        const double step = hz * vibrato / bus.Rate();
        phase += step;
        filter.Process(Square(phase, step) * 0.55f + Saw(phase * 1.003, step) * 0.45f);
        return static_cast<float>(gain * filter.Low() * env.At(t, held) * EdgeFade(t, length));
    });
}

void Brass(Bus& bus, double at, double held, double midi, float gain) {
    const double hz = NoteHz(midi);
    const Adsr env{0.025, 0.16, 0.55, 0.1};
    StateVariableFilter filter;
    double a = 0, b = 0.37;
    const double length = env.Length(held);
    Render(bus, at, length, [&](double t) {
        const double e = env.At(t, held);
        filter.Set(350 + 2600 * e, 1.0, bus.Rate());
        const double stepA = hz * 0.997 / bus.Rate(), stepB = hz * 1.003 / bus.Rate();
        a += stepA;
        b += stepB;
        filter.Process((Saw(a, stepA) + Saw(b, stepB)) * 0.5f);
        return static_cast<float>(gain * filter.Low() * e * EdgeFade(t, length));
    });
}

void Duck(Bus& bus, const std::vector<double>& kickTimes, float depth, double recoveryS) {
    auto& samples = bus.Samples();
    size_t next = 0;
    double last = -1e9;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = bus.Seconds(i);
        while (next < kickTimes.size() && kickTimes[next] <= t)
            last = kickTimes[next++];
        const double since = (t - last) / recoveryS;
        const double gain = since >= 1 ? 1 : 1 - depth * (1 - since) * (1 - since);
        samples[i] *= static_cast<float>(gain);
    }
}

}  // namespace tollavex::synth
