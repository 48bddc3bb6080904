#pragma once

#include <cstdint>
#include <vector>

namespace tollavex::synth {

// The app's own music and effects, composed in code. Each returns 16-bit mono samples at
// `sampleRate`; the same rate always gives the same samples.
std::vector<int16_t> MatchdayTrack(int sampleRate);     // bright four-to-the-floor, 120 BPM
std::vector<int16_t> LoungeTrack(int sampleRate);       // laid-back electric piano, 92 BPM
std::vector<int16_t> TerraceTrack(int sampleRate);      // drums and brass, 132 BPM
std::vector<int16_t> ButtonPressSound(int sampleRate);  // a soft pop, under a tenth of a second

}  // namespace tollavex::synth
