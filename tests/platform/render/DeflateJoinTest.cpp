#include <gtest/gtest.h>
#include <libdeflate.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/render/DeflateJoin.h"

namespace tollavex {
namespace {

std::vector<uint8_t> Deflate(std::span<const uint8_t> data, int level) {
    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
        libdeflate_alloc_compressor(level), libdeflate_free_compressor);
    std::vector<uint8_t> out(libdeflate_deflate_compress_bound(compressor.get(), data.size()));
    out.resize(libdeflate_deflate_compress(compressor.get(), data.data(), data.size(), out.data(),
                                           out.size()));
    return out;
}

std::optional<std::vector<uint8_t>> Inflate(std::span<const uint8_t> stream, size_t size) {
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> decompressor(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    std::vector<uint8_t> out(size);
    size_t actual = 0;
    if (libdeflate_deflate_decompress(decompressor.get(), stream.data(), stream.size(), out.data(),
                                      out.size(), &actual) != LIBDEFLATE_SUCCESS ||
        actual != size)
        return std::nullopt;
    return out;
}

std::vector<uint8_t> Noise(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> data(size);
    for (auto& byte : data)
        byte = static_cast<uint8_t>(random());
    return data;
}

std::vector<uint8_t> Prose(size_t size) {
    const std::string words = "the keeper parried the penalty and the crowd rose as one ";
    std::vector<uint8_t> data(size);
    std::mt19937 random(7);
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<uint8_t>(words[(i * 7 + random() % 3) % words.size()]);
    return data;
}

TEST(DeflateJoin, StreamsCompressedApartInflateAsOneAtEveryLevel) {
    std::vector<uint8_t> mixed = Noise(40000, 1);
    mixed.resize(160000, 0);  // noise (stored blocks), then a long run (long matches)
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
    };
    const Case cases[] = {
        {"zeros", std::vector<uint8_t>(300000, 0)},
        {"noise", Noise(200000, 2)},
        {"prose", Prose(250000)},
        {"noise then zeros", mixed},
        {"a few bytes", {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        for (int level : {0, 1, 6, 12}) {
            // Three uneven pieces, one of them possibly empty.
            const size_t cut1 = c.data.size() / 3, cut2 = c.data.size() * 3 / 4;
            std::span<const uint8_t> all(c.data);
            std::vector<uint8_t> joined;
            for (auto piece : {all.first(cut1), all.subspan(cut1, cut2 - cut1)}) {
                std::vector<uint8_t> stream = Deflate(piece, level);
                auto end = DeflateJoin::FindEnd(stream);
                ASSERT_TRUE(end) << c.what << " level " << level;
                EXPECT_LE(end->endBit, stream.size() * 8) << c.what;
                EXPECT_GT(end->endBit + 8, stream.size() * 8) << c.what;  // only padding after
                EXPECT_LT(end->lastBlockBit, end->endBit) << c.what;
                DeflateJoin::AppendOpen(joined, stream, *end);
            }
            std::vector<uint8_t> last = Deflate(all.subspan(cut2), level);
            joined.insert(joined.end(), last.begin(), last.end());
            auto inflated = Inflate(joined, c.data.size());
            ASSERT_TRUE(inflated) << c.what << " level " << level;
            EXPECT_TRUE(*inflated == c.data) << c.what << " level " << level;
        }
    }
}

TEST(DeflateJoin, CutOrForeignStreamsAreRefusedWithoutOverrunning) {
    std::vector<uint8_t> stream = Deflate(Prose(100000), 1);
    for (size_t keep : {size_t{0}, size_t{1}, size_t{5}, stream.size() / 2, stream.size() - 2}) {
        std::vector<uint8_t> cut(stream.begin(), stream.begin() + static_cast<long>(keep));
        EXPECT_FALSE(DeflateJoin::FindEnd(cut)) << "kept " << keep << " bytes";
    }
    // Foreign bytes may happen to read as a short stream, but never past their end.
    for (uint32_t seed = 0; seed < 200; ++seed) {
        std::vector<uint8_t> noise = Noise(64 + seed, seed);
        if (auto end = DeflateJoin::FindEnd(noise)) {
            EXPECT_LE(end->endBit, noise.size() * 8) << seed;
        }
    }
    EXPECT_FALSE(DeflateJoin::FindEnd(std::vector<uint8_t>{0x07}));  // block type 3
}

}  // namespace
}  // namespace tollavex
