#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tollavex::synth {

// Writes 16-bit PCM WAV (interleaved when stereo) through a temporary file and a rename, so a
// reader never sees half a file. False, with `error` set, when anything fails.
bool WriteWav(const std::string& path, std::span<const int16_t> samples, int sampleRate,
              int channels, std::string& error);

}  // namespace tollavex::synth
