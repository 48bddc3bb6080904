#include "Wav.h"

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace tollavex::synth {

namespace {

void PutLE(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool WriteWav(const std::string& path, std::span<const int16_t> samples, int sampleRate,
              int channels, std::string& error) {
    const uint64_t dataBytes = samples.size() * sizeof(int16_t);
    if (dataBytes > 0xFFFFFFFFull - 36) {
        error = "too many samples for a WAV file";
        return false;
    }
    // Unique per process: two builds writing the same folder never share a temporary file.
    const std::string temporary = path + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot create " + temporary;
            return false;
        }
        const auto blockAlign = static_cast<uint32_t>(channels * 2);
        out.write("RIFF", 4);
        PutLE(out, static_cast<uint32_t>(36 + dataBytes), 4);
        out.write("WAVEfmt ", 8);
        PutLE(out, 16, 4);
        PutLE(out, 1, 2);  // PCM
        PutLE(out, static_cast<uint32_t>(channels), 2);
        PutLE(out, static_cast<uint32_t>(sampleRate), 4);
        PutLE(out, static_cast<uint32_t>(sampleRate) * blockAlign, 4);
        PutLE(out, blockAlign, 2);
        PutLE(out, 16, 2);
        out.write("data", 4);
        PutLE(out, static_cast<uint32_t>(dataBytes), 4);
        for (int16_t sample : samples)
            PutLE(out, static_cast<uint16_t>(sample), 2);
        out.flush();
        if (!out) {
            error = "cannot write " + temporary;
            out.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, path, renameError);
    if (renameError) {
        error = "cannot rename " + temporary + " to " + path + ": " + renameError.message();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace tollavex::synth
