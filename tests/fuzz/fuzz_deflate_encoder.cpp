// Any bytes, deflated whole or in two pieces compressed apart, inflate back to themselves.
#include <libdeflate.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/render/DeflateEncoder.h"

namespace {

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

void CheckRoundTrip(const uint8_t* data, size_t size, size_t cut) {
    std::vector<uint8_t> stream;
    tollavex::DeflateEncoder::Compress({data, cut}, cut == size, stream);
    if (cut < size)
        tollavex::DeflateEncoder::Compress({data + cut, size - cut}, true, stream);
    static const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> inflater(
        libdeflate_alloc_decompressor());
    std::vector<uint8_t> back(size + 1);
    size_t got = 0;
    if (libdeflate_deflate_decompress(inflater.get(), stream.data(), stream.size(), back.data(),
                                      back.size(), &got) != LIBDEFLATE_SUCCESS ||
        got != size || !std::equal(data, data + size, back.begin()))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckRoundTrip(data, size, size);
    if (size > 0)
        CheckRoundTrip(data, size, data[0] * size / 256);
    return 0;
}
