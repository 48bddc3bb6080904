// Feeds arbitrary bytes to the picture decoder (PNG and JPEG through the codec) with the caps
// of a downloaded player picture: nothing may crash, and a picture that comes out is no larger
// than it is shown at.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "platform/engine/Log.h"
#include "platform/render/ImageCodec.h"

namespace {

constexpr int SHOWN_SIZE = 512;
constexpr int64_t MAX_PIXELS = 16'000'000;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every refusal logs a line; a fuzz run makes millions.
    tollavex::Log::SetPrintLevel(tollavex::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto picture = tollavex::ImageCodec::Decode(std::span<const uint8_t>(data, size),
                                                      SHOWN_SIZE, "fuzz", MAX_PIXELS);
    if (picture && (picture->GetWidth() < 1 || picture->GetHeight() < 1 ||
                    picture->GetWidth() > SHOWN_SIZE || picture->GetHeight() > SHOWN_SIZE)) {
        std::fprintf(stderr, "decoded to %d x %d\n", picture->GetWidth(), picture->GetHeight());
        std::abort();
    }
    return 0;
}
