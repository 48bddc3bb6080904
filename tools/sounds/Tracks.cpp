#include "Tracks.h"

#include <array>
#include <cmath>

#include "Dsp.h"
#include "Instruments.h"
#include "Song.h"

namespace tollavex::synth {

namespace {

struct Note {
    double beat;  // from the start of the phrase
    double length;
    int midi;
};

using Chord = std::array<int, 4>;  // a last entry of 0 means a triad

void PlayChord(Bus& bus, const Song& song, int bar, double beat, double beats, const Chord& chord,
               void (*voice)(Bus&, double, double, double, float), float gain) {
    for (int note : chord) {
        if (note > 0)
            voice(bus, song.At(bar, beat), beats * song.BeatSeconds(), note, gain);
    }
}

void PlayPhrase(Bus& bus, const Song& song, int firstBar, const std::vector<Note>& phrase,
                int transpose, void (*voice)(Bus&, double, double, double, float), float gain) {
    for (const Note& n : phrase) {
        voice(bus, song.At(firstBar, n.beat), n.length * song.BeatSeconds() * 0.92,
              n.midi + transpose, gain);
    }
}

}  // namespace

std::vector<int16_t> MatchdayTrack(int sampleRate) {
    Song song(sampleRate, 120, 16);
    Rng rng(20260101);
    Bus& drums = song.AddBus(0.9f, 0.08f);
    Bus& bass = song.AddBus(0.75f, 0.0f);
    Bus& pads = song.AddBus(0.35f, 0.45f);
    Bus& arp = song.AddBus(0.22f, 0.35f);
    Bus& lead = song.AddBus(0.3f, 0.4f);

    // vi - IV - I - V in C major, voiced close together.
    const Chord chords[] = {{57, 60, 64, 0}, {53, 57, 60, 65}, {55, 60, 64, 67}, {55, 59, 62, 67}};
    const int roots[] = {45, 41, 48, 43};
    const std::vector<Note> melody = {
        {0, 0.5, 76},    {0.5, 0.5, 79}, {1, 1, 81},     {2, 0.5, 79},  {2.5, 0.5, 76},
        {3, 1, 74},      {4, 0.5, 72},   {4.5, 0.5, 74}, {5, 1, 76},    {6, 1.5, 77},
        {7.5, 0.5, 76},  {8, 0.5, 72},   {8.5, 0.5, 76}, {9, 1, 79},    {10, 0.5, 84},
        {10.5, 0.5, 83}, {11, 1, 79},    {12, 1, 79},    {13, 0.5, 77}, {13.5, 0.5, 76},
        {14, 1, 74},     {15, 1, 71},
    };
    const std::vector<Note> answer = {
        {0, 0.5, 81},    {0.5, 0.5, 79}, {1, 0.5, 76},   {1.5, 1.5, 79}, {3, 1, 81},
        {4, 1, 77},      {5, 0.5, 76},   {5.5, 0.5, 74}, {6, 2, 72},     {8, 0.5, 76},
        {8.5, 0.5, 79},  {9, 0.5, 84},   {9.5, 1.5, 83}, {11, 1, 79},    {12, 1.5, 79},
        {13.5, 0.5, 81}, {14, 2, 83},
    };

    std::vector<double> kicks;
    for (int bar = 0; bar < song.Bars(); ++bar) {
        const int chord = bar % 4;
        const bool intro = bar < 4;
        const bool breakdown = bar >= 12 && bar < 15;
        for (int beat = 0; beat < 4; ++beat) {
            if (!breakdown || beat == 0) {
                Kick(drums, song.At(bar, beat), 0.95f);
                kicks.push_back(song.At(bar, beat));
            }
            if (beat % 2 == 1)
                Clap(drums, song.At(bar, beat), intro ? 0.35f : 0.5f, rng);
            Hat(drums, song.At(bar, beat + 0.5), 0.28f, false, rng);
            if (!intro)
                Hat(drums, song.At(bar, beat + 0.25), 0.1f, false, rng);
        }
        if (bar % 4 == 3)
            Hat(drums, song.At(bar, 3.5), 0.25f, true, rng);
        if (bar == 4 || bar == 8)
            Cymbal(drums, song.At(bar, 0), 0.22f, rng);
        if (bar == 15) {
            // A snare run back into the top of the loop.
            for (int i = 0; i < 8; ++i)
                Snare(drums, song.At(bar, 2 + i * 0.25), 0.18f + 0.04f * i, rng);
        }

        // Bass on the off-beats, octave jumps on the last one.
        if (!breakdown) {
            for (int eighth = 0; eighth < 8; ++eighth) {
                const int note = roots[chord] + (eighth == 7 ? 12 : 0);
                if (eighth % 2 == 1 || eighth == 0)
                    Bass(bass, song.At(bar, eighth * 0.5), 0.4 * song.BeatSeconds(), note, 0.6f,
                         0.6f);
            }
        }
        for (int note : chords[chord]) {
            if (note > 0)
                Pad(pads, song.At(bar, 0), 3.8 * song.BeatSeconds(), note, 0.3f, 1800, rng);
        }
        // Sixteenth arpeggio over the chord, up and down.
        if (!intro) {
            const int steps[] = {0, 1, 2, 3, 2, 1, 2, 3};
            for (int i = 0; i < 16; ++i) {
                const int index = steps[i % 8];
                int note = chords[chord][index % 3] + 12;
                if (index == 3)
                    note = chords[chord][0] + 24;
                Pluck(arp, song.At(bar, i * 0.25), 0.2 * song.BeatSeconds(), note, 0.45f);
            }
        }
    }
    PlayPhrase(lead, song, 4, melody, 0, Lead, 0.5f);
    PlayPhrase(lead, song, 8, answer, 0, Lead, 0.5f);
    PlayPhrase(lead, song, 12, melody, -12, Bell, 0.35f);
    Duck(pads, kicks, 0.6f, 0.35);
    Duck(bass, kicks, 0.4f, 0.2);
    return song.Render(0.6, 0.4, 0.5f);
}

std::vector<int16_t> LoungeTrack(int sampleRate) {
    Song song(sampleRate, 92, 16);
    Rng rng(20260202);
    Bus& drums = song.AddBus(0.7f, 0.12f);
    Bus& bass = song.AddBus(0.8f, 0.0f);
    Bus& keys = song.AddBus(0.42f, 0.35f);
    Bus& bells = song.AddBus(0.3f, 0.55f);
    Bus& pads = song.AddBus(0.18f, 0.5f);

    // Fmaj7 - Em7 - Dm7 - Cmaj7, a slow walk down.
    const Chord chords[] = {{53, 57, 60, 64}, {52, 55, 59, 62}, {50, 53, 57, 60}, {48, 52, 55, 59}};
    const int roots[] = {41, 40, 38, 36};
    // Swung eighths: the off-beat eighth comes late.
    const double swing = 0.58;
    const std::vector<Note> melody = {
        {0.5, 1, 72},   {1.5, 0.5, 74},  {2, 1.5, 76},   {4.5, 1, 74},
        {5.5, 0.5, 72}, {6, 1.5, 71},    {8.5, 0.5, 69}, {9, 0.5, 72},
        {9.5, 1, 74},   {10.5, 1.5, 77}, {12, 1, 76},    {13, 2.5, 72},
    };
    const std::vector<Note> answer = {
        {0, 1.5, 81}, {1.5, 0.5, 79}, {2, 1, 76},     {3, 1, 77}, {4.5, 1, 79}, {5.5, 0.5, 76},
        {6, 1.5, 74}, {8, 0.5, 72},   {8.5, 0.5, 74}, {9, 1, 77}, {10, 1, 81},  {12, 3, 79},
    };

    for (int bar = 0; bar < song.Bars(); ++bar) {
        const int chord = bar % 4;
        Kick(drums, song.At(bar, 0), 0.6f);
        Kick(drums, song.At(bar, 2 + swing), 0.45f);
        Rim(drums, song.At(bar, 1), 0.3f);
        Rim(drums, song.At(bar, 3), 0.3f);
        for (int beat = 0; beat < 4; ++beat) {
            Shaker(drums, song.At(bar, beat), 0.16f, rng);
            Shaker(drums, song.At(bar, beat + swing), 0.24f, rng);
        }
        if (bar % 4 == 3)
            Hat(drums, song.At(bar, 3 + swing), 0.12f, true, rng);

        // Root, fifth, a passing note down to the next root.
        const int root = roots[chord];
        const int next = roots[(chord + 1) % 4];
        Bass(bass, song.At(bar, 0), 1.4 * song.BeatSeconds(), root, 0.6f, 0.25f);
        Bass(bass, song.At(bar, 2), 0.5 * song.BeatSeconds(), root + 7, 0.5f, 0.25f);
        Bass(bass, song.At(bar, 2 + swing), 0.9 * song.BeatSeconds(), root + 12, 0.45f, 0.25f);
        Bass(bass, song.At(bar, 3 + swing), 0.4 * song.BeatSeconds(), next + 1, 0.4f, 0.25f);

        PlayChord(keys, song, bar, 0, 1.4, chords[chord], ElectricPiano, 0.22f);
        PlayChord(keys, song, bar, 1 + swing, 0.4, chords[chord], ElectricPiano, 0.14f);
        PlayChord(keys, song, bar, 2 + swing, 1.2, chords[chord], ElectricPiano, 0.18f);
        for (int note : chords[chord])
            Pad(pads, song.At(bar, 0), 3.8 * song.BeatSeconds(), note + 12, 0.2f, 900, rng);
    }
    PlayPhrase(bells, song, 4, melody, 0, Bell, 0.45f);
    PlayPhrase(bells, song, 8, answer, -12, Bell, 0.45f);
    PlayPhrase(bells, song, 12, melody, 0, Bell, 0.4f);
    return song.Render(0.75, 0.5, 0.6f);
}

std::vector<int16_t> TerraceTrack(int sampleRate) {
    Song song(sampleRate, 132, 20);
    Rng rng(20260303);
    Bus& drums = song.AddBus(0.9f, 0.15f);
    Bus& bass = song.AddBus(0.7f, 0.0f);
    Bus& brass = song.AddBus(0.32f, 0.3f);
    Bus& lead = song.AddBus(0.3f, 0.35f);

    // G - D - Em - C.
    const Chord chords[] = {{55, 59, 62, 67}, {54, 57, 62, 66}, {55, 59, 64, 67}, {55, 60, 64, 67}};
    const int roots[] = {43, 38, 40, 36};
    const std::vector<Note> melody = {
        {0, 1, 74},     {1, 0.5, 71}, {1.5, 0.5, 74}, {2, 1, 79},   {3, 1, 78},     {4, 1.5, 76},
        {5.5, 0.5, 74}, {6, 2, 74},   {8, 1, 71},     {9, 0.5, 74}, {9.5, 0.5, 76}, {10, 1, 79},
        {11, 1, 76},    {12, 1, 74},  {13, 1, 72},    {14, 2, 71},
    };
    const std::vector<Note> answer = {
        {0, 1, 74},     {1, 0.5, 71},  {1.5, 0.5, 74},  {2, 1, 79},   {3, 1, 81},     {4, 1.5, 83},
        {5.5, 0.5, 81}, {6, 2, 78},    {8, 1, 79},      {9, 0.5, 78}, {9.5, 0.5, 76}, {10, 1, 74},
        {11, 1, 72},    {12, 1.5, 74}, {13.5, 0.5, 78}, {14, 2, 79},
    };

    for (int bar = 0; bar < song.Bars(); ++bar) {
        const int chord = bar % 4;
        const bool quiet = bar >= 16;
        Kick(drums, song.At(bar, 0), 0.9f);
        Kick(drums, song.At(bar, 2), 0.8f);
        if (!quiet)
            Kick(drums, song.At(bar, 2.5), 0.5f);
        Clap(drums, song.At(bar, 1), 0.45f, rng);
        Clap(drums, song.At(bar, 3), 0.45f, rng);
        Snare(drums, song.At(bar, 3), 0.25f, rng);
        // Floor toms under everything: the drum section in the stands.
        Tom(drums, song.At(bar, 0), 43, 0.45f);
        Tom(drums, song.At(bar, 1.5), 43, 0.35f);
        Tom(drums, song.At(bar, 2), 47, 0.35f);
        if (bar % 2 == 1) {
            Tom(drums, song.At(bar, 3.25), 50, 0.3f);
            Tom(drums, song.At(bar, 3.5), 47, 0.3f);
            Tom(drums, song.At(bar, 3.75), 43, 0.3f);
        }
        for (int i = 0; i < 8; ++i)
            Shaker(drums, song.At(bar, i * 0.5), i % 2 ? 0.22f : 0.14f, rng);
        if (bar % 4 == 0 && !quiet)
            Cymbal(drums, song.At(bar, 0), 0.2f, rng);

        for (int beat = 0; beat < 4; ++beat) {
            Bass(bass, song.At(bar, beat), 0.45 * song.BeatSeconds(), roots[chord], 0.55f, 0.5f);
            Bass(bass, song.At(bar, beat + 0.5), 0.35 * song.BeatSeconds(), roots[chord] + 12, 0.4f,
                 0.5f);
        }
        // Stabs on the off-beats, a held chord at the phrase ends.
        if (bar % 4 == 3) {
            PlayChord(brass, song, bar, 0, 3.5, chords[chord], Brass, 0.35f);
        } else {
            for (double beat : {0.5, 1.5, 2.5, 3.5})
                PlayChord(brass, song, bar, beat, 0.3, chords[chord], Brass, 0.3f);
        }
    }
    PlayPhrase(lead, song, 4, melody, 0, Lead, 0.5f);
    PlayPhrase(lead, song, 8, answer, 0, Lead, 0.5f);
    PlayPhrase(lead, song, 12, melody, 0, Lead, 0.45f);
    PlayPhrase(lead, song, 12, melody, -5, Lead, 0.25f);
    return song.Render(0.55, 0.45, 0.45f);
}

std::vector<int16_t> ButtonPressSound(int sampleRate) {
    const double length = 0.075;
    const auto count = static_cast<size_t>(length * sampleRate);
    std::vector<float> samples(count);
    Rng rng(7);
    OnePoleLowPass soften;
    soften.Set(5000, sampleRate);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // A quick downward sweep, like a bubble: the pop. A breath of noise gives the tap.
        const double hz = 420 + 700 * std::exp(-t * 90);
        phase += hz / sampleRate;
        const double attack = std::min(1.0, t / 0.0015);
        const double body = std::sin(TWO_PI * phase) * std::exp(-t * 60) * attack;
        const double tap =
            soften.Process(rng.Bipolar()) * std::exp(-t * 600) * 0.35 * std::min(1.0, t / 0.0003);
        const double tail = std::min(1.0, (length - t) / 0.01);
        samples[i] = static_cast<float>((body + tap) * tail);
    }
    return Master(std::move(samples), 0.5f);
}

}  // namespace tollavex::synth
