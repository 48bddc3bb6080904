#include <gtest/gtest.h>
#include <libdeflate.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/render/DeflateEncoder.h"

namespace tollavex {
namespace {

struct Input {
    std::string what;
    std::vector<uint8_t> bytes;
};

std::vector<uint8_t> Random(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

// Bytes whose counts follow the Fibonacci numbers, shuffled: an unlimited Huffman code for
// them is deeper than deflate's 15 bits.
std::vector<uint8_t> FibonacciCounts() {
    std::vector<uint8_t> bytes;
    for (uint32_t symbol = 0, a = 1, b = 1; symbol < 26; ++symbol, b = a + b, a = b - a)
        bytes.insert(bytes.end(), a, static_cast<uint8_t>(symbol * 7));
    std::shuffle(bytes.begin(), bytes.end(), std::mt19937(3));
    return bytes;
}

// A random stretch, then the same again `distance` bytes later.
std::vector<uint8_t> RepeatAt(size_t distance) {
    std::vector<uint8_t> bytes = Random(distance + 300, 4);
    std::copy_n(bytes.begin(), 300, bytes.begin() + static_cast<ptrdiff_t>(distance));
    return bytes;
}

// Residual-like rows: small values, with the rows of a texture repeating some rows apart.
std::vector<uint8_t> TextureRows() {
    std::mt19937 random(5);
    std::vector<uint8_t> row(2921);
    std::vector<uint8_t> bytes;
    for (int y = 0; y < 200; ++y) {
        for (uint8_t& b : row)
            b = static_cast<uint8_t>(random() % 5 - 2);
        for (int copy = 0; copy < 1 + y % 3; ++copy)
            bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

std::vector<Input> Inputs() {
    return {
        {"nothing", {}},
        {"one byte", {42}},
        {"shorter than a match", std::vector<uint8_t>(15, 9)},
        {"one long run", std::vector<uint8_t>(100000, 0)},
        {"noise over several blocks", Random(300000, 1)},
        {"counts deeper than 15 bits", FibonacciCounts()},
        {"repeat at the window's edge", RepeatAt(32768)},
        {"repeat just beyond the window", RepeatAt(32769)},
        {"texture rows", TextureRows()},
    };
}

std::vector<uint8_t> Inflate(const std::vector<uint8_t>& stream, size_t size, bool& ok) {
    std::vector<uint8_t> out(size);
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    size_t got = 0;
    ok = libdeflate_deflate_decompress(d, stream.data(), stream.size(), out.data(), out.size(),
                                       &got) == LIBDEFLATE_SUCCESS &&
         got == size;
    libdeflate_free_decompressor(d);
    return out;
}

TEST(DeflateEncoder, EveryInputInflatesToItselfWholeOrInPieces) {
    for (const Input& input : Inputs()) {
        for (int pieces : {1, 3}) {
            const std::string label = input.what + ", " + std::to_string(pieces) + " pieces";
            std::vector<uint8_t> stream;
            for (int k = 0; k < pieces; ++k) {
                const size_t from = input.bytes.size() * k / pieces,
                             to = input.bytes.size() * (k + 1) / pieces;
                DeflateEncoder::Compress({input.bytes.data() + from, to - from}, k + 1 == pieces,
                                         stream);
            }
            bool ok = false;
            EXPECT_TRUE(Inflate(stream, input.bytes.size(), ok) == input.bytes && ok) << label;
        }
    }
}

TEST(DeflateEncoder, RepeatsAreFoundAndNoiseCostsLittleMore) {
    const auto size = [](const std::vector<uint8_t>& bytes) {
        std::vector<uint8_t> stream;
        DeflateEncoder::Compress(bytes, true, stream);
        return stream.size();
    };
    EXPECT_LT(size(std::vector<uint8_t>(100000, 0)), 1000u);
    const std::vector<uint8_t> texture = TextureRows();
    EXPECT_LT(size(texture), texture.size() / 4);  // 2.3 bits a residual, most rows repeated
    EXPECT_LT(size(Random(300000, 1)), 300000u * 101 / 100);
}

}  // namespace
}  // namespace tollavex
