#include "platform/render/PngWriter.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <future>
#include <memory>
#include <new>
#include <span>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/UsableCores.h"
#include "platform/render/DeflateEncoder.h"

namespace tollavex {

namespace {

constexpr std::array<uint8_t, 8> SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int MAX_SIDE = 1 << 16;
// A band below this many filtered bytes is not worth a thread of its own.
constexpr size_t MIN_BAND_BYTES = 512 * 1024;
constexpr int MAX_BANDS = 4;

enum Filter : uint8_t { SUB = 1, UP = 2, PAETH = 4 };

void FilterSub(const uint8_t* row, uint8_t* out, size_t n) {
    for (size_t i = 0; i < 4 && i < n; ++i)
        out[i] = row[i];
    for (size_t i = 4; i < n; ++i)
        out[i] = static_cast<uint8_t>(row[i] - row[i - 4]);
}

void FilterUp(const uint8_t* row, const uint8_t* above, uint8_t* out, size_t n) {
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<uint8_t>(row[i] - above[i]);
}

void FilterPaeth(const uint8_t* row, const uint8_t* above, uint8_t* out, size_t n) {
    for (size_t i = 0; i < 4 && i < n; ++i)
        out[i] = static_cast<uint8_t>(row[i] - above[i]);  // left and upper left are zero
    // In 16 bits, which the vectoriser packs twice as densely as ints: three times faster.
    for (size_t i = 4; i < n; ++i) {
        int16_t a = row[i - 4], b = above[i], c = above[i - 4];
        int16_t pa = static_cast<int16_t>(b - c), pb = static_cast<int16_t>(a - c);
        int16_t pc = static_cast<int16_t>(pa + pb);  // a + b - 2c
        pa = static_cast<int16_t>(pa < 0 ? -pa : pa);
        pb = static_cast<int16_t>(pb < 0 ? -pb : pb);
        pc = static_cast<int16_t>(pc < 0 ? -pc : pc);
        int16_t predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        out[i] = static_cast<uint8_t>(row[i] - predicted);
    }
}

// The residuals' sum as signed bytes: small sums mean many values near zero, which deflate
// codes short. The usual cheap estimate of which filter serves a row best.
uint32_t Cost(const uint8_t* residuals, size_t n) {
    uint32_t sum = 0;
    for (size_t i = 0; i < n; ++i) {
        int v = static_cast<int8_t>(residuals[i]);
        sum += static_cast<uint32_t>(v < 0 ? -v : v);
    }
    return sum;
}

// Bytes that are all written before they are read, so never cleared first: clearing the
// megabytes of a card picture's buffers costs more than filtering them.
struct Buffer {
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;

    void Allocate(size_t bytes) {
        data = std::make_unique_for_overwrite<uint8_t[]>(bytes);
        size = bytes;
    }
    std::span<const uint8_t> Bytes() const { return {data.get(), size}; }
};

// One horizontal band of the picture, filtered and deflated on its own.
struct Band {
    int firstRow = 0, endRow = 0;
    Buffer filtered;
    std::vector<uint8_t> deflated;
};

// Filters the band's rows (each filter byte then the residuals) and deflates them.
void MakeBand(Band& band, int width, const PngWriter::RowSource& rows, bool last) {
    const size_t n = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> above(n, 0), current(n), sub(n), up(n), paeth(n);
    if (band.firstRow > 0)
        rows(band.firstRow - 1, above.data());
    band.filtered.Allocate((n + 1) * static_cast<size_t>(band.endRow - band.firstRow));
    uint8_t* out = band.filtered.data.get();
    for (int y = band.firstRow; y < band.endRow; ++y, out += n + 1) {
        rows(y, current.data());
        FilterSub(current.data(), sub.data(), n);
        FilterUp(current.data(), above.data(), up.data(), n);
        FilterPaeth(current.data(), above.data(), paeth.data(), n);
        uint32_t subCost = Cost(sub.data(), n), upCost = Cost(up.data(), n),
                 paethCost = Cost(paeth.data(), n);
        const uint8_t* chosen = up.data();
        out[0] = UP;
        if (subCost < upCost && subCost <= paethCost)
            chosen = sub.data(), out[0] = SUB;
        else if (paethCost < upCost)
            chosen = paeth.data(), out[0] = PAETH;
        std::memcpy(out + 1, chosen, n);
        std::swap(above, current);
    }

    DeflateEncoder::Compress(band.filtered.Bytes(), last, band.deflated);
}

void PutBigEndian32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// Writes the chunk's length and type, then `fill` its data; then its check sum.
template <typename Fill>
void AppendChunk(std::vector<uint8_t>& out, const char (&type)[5], Fill fill) {
    size_t lengthAt = out.size();
    PutBigEndian32(out, 0);
    out.insert(out.end(), type, type + 4);
    fill(out);
    size_t dataLength = out.size() - lengthAt - 8;
    for (int i = 0; i < 4; ++i)
        out[lengthAt + i] = static_cast<uint8_t>(dataLength >> (24 - 8 * i));
    PutBigEndian32(out, libdeflate_crc32(0, out.data() + lengthAt + 4, dataLength + 4));
}

std::vector<uint8_t> Encode(int width, int height, const PngWriter::RowSource& rows,
                            int bandCount) {
    std::vector<Band> bands(static_cast<size_t>(bandCount));
    for (int i = 0, first = 0; i < bandCount; ++i) {
        // At least one row each, and one left for every band after it.
        int end =
            i + 1 == bandCount
                ? height
                : std::clamp(static_cast<int>(static_cast<int64_t>(i + 1) * height / bandCount),
                             first + 1, height - (bandCount - 1 - i));
        bands[static_cast<size_t>(i)].firstRow = first;
        bands[static_cast<size_t>(i)].endRow = end;
        first = end;
    }
    std::vector<std::future<void>> others;
    for (size_t i = 1; i < bands.size(); ++i)
        others.push_back(std::async(std::launch::async, MakeBand, std::ref(bands[i]), width,
                                    std::cref(rows), i + 1 == bands.size()));
    MakeBand(bands[0], width, rows, bands.size() == 1);
    for (auto& other : others)
        other.get();

    std::vector<uint8_t> out(SIGNATURE.begin(), SIGNATURE.end());
    size_t deflated = 0;
    for (const Band& band : bands)
        deflated += band.deflated.size();
    out.reserve(out.size() + 25 + 12 + 6 + deflated + 12);
    AppendChunk(out, "IHDR", [&](std::vector<uint8_t>& data) {
        PutBigEndian32(data, static_cast<uint32_t>(width));
        PutBigEndian32(data, static_cast<uint32_t>(height));
        // 8 bits a channel, RGBA, deflate, adaptive filtering, no interlace.
        data.insert(data.end(), {8, 6, 0, 0, 0});
    });
    AppendChunk(out, "IDAT", [&](std::vector<uint8_t>& data) {
        // zlib header: deflate with a 32 KiB window, the fastest level class; the pair is a
        // multiple of 31.
        data.insert(data.end(), {0x78, 0x01});
        uint32_t adler = 1;
        for (const Band& band : bands) {
            data.insert(data.end(), band.deflated.begin(), band.deflated.end());
            adler = libdeflate_adler32(adler, band.filtered.data.get(), band.filtered.size);
        }
        PutBigEndian32(data, adler);
    });
    AppendChunk(out, "IEND", [](std::vector<uint8_t>&) {});
    return out;
}

}  // namespace

std::vector<uint8_t> PngWriter::Write(int width, int height, const RowSource& rows) {
    // A band for every core, whatever else runs: the editor encodes one picture while it
    // photographs the next and then encodes that, and bands of both share the cores evenly.
    size_t filteredBytes = (static_cast<size_t>(std::max(width, 0)) * 4 + 1) *
                           static_cast<size_t>(std::max(height, 0));
    size_t bands = std::clamp<size_t>(filteredBytes / MIN_BAND_BYTES, 1,
                                      static_cast<size_t>(std::min(MAX_BANDS, UsableCores())));
    return WriteInBands(width, height, rows, static_cast<int>(bands));
}

std::vector<uint8_t> PngWriter::WriteInBands(int width, int height, const RowSource& rows,
                                             int bands) {
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) {
        Log::Error("PNG encoding failed: a picture of " + std::to_string(width) + "x" +
                   std::to_string(height) + " pixels");
        return {};
    }
    bands = std::clamp(bands, 1, height);
    for (;;) {
        try {
            return Encode(width, height, rows, bands);
        } catch (const std::bad_alloc&) {
            Log::Error("PNG encoding failed: out of memory");
            return {};
        } catch (const std::exception& e) {
            // No thread to spare: one band, one thread.
            if (bands == 1) {
                Log::Error(std::string("PNG encoding failed: ") + e.what());
                return {};
            }
            Log::Warning(std::string("PNG encoding in bands failed, encoding in one: ") + e.what());
            bands = 1;
        }
    }
}

}  // namespace tollavex
