#include "platform/render/DeflateJoin.h"

#include <array>
#include <bit>
#include <cstring>

namespace tollavex::DeflateJoin {

namespace {

constexpr int MAX_BITS = 15;
constexpr int FAST_BITS = 10;
constexpr int END_OF_BLOCK = 256;

constexpr std::array<uint8_t, 29> LENGTH_EXTRA_BITS = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint8_t, 30> DISTANCE_EXTRA_BITS = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                         4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                         9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block lists the lengths of its code-length code.
constexpr std::array<uint8_t, 19> CODE_LENGTH_ORDER = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                       11, 4,  12, 3, 13, 2, 14, 1, 15};

// Deflate packs bits from the lowest bit of each byte up. Bits are kept in a 64-bit buffer
// refilled a word at a time; past the end of the bytes come zeros, and PastEnd tells.
class BitReader {
  public:
    explicit BitReader(std::span<const uint8_t> bytes) : bytes(bytes) {}

    // At least 56 bits in the buffer.
    void Refill() {
        if (next + 8 <= bytes.size()) {
            uint64_t word;
            std::memcpy(&word, bytes.data() + next, 8);
            if constexpr (std::endian::native == std::endian::big)
                word = __builtin_bswap64(word);
            buffer |= word << available;
            next += (63 - available) >> 3;
            available |= 56;
            return;
        }
        while (available <= 56) {
            uint64_t byte = next < bytes.size() ? bytes[next] : 0;
            ++next;
            buffer |= byte << available;
            available += 8;
        }
    }
    uint64_t Bits() const { return buffer; }
    // `count` of the buffered bits, at most `available`.
    void Consume(unsigned count) {
        buffer >>= count;
        available -= count;
    }
    uint32_t Take(unsigned count) {
        if (available < count)
            Refill();
        uint32_t value = static_cast<uint32_t>(buffer & ((uint64_t{1} << count) - 1));
        Consume(count);
        return value;
    }
    void Skip(size_t count) {
        if (count <= available) {
            Consume(static_cast<unsigned>(count));
            return;
        }
        count -= available;
        buffer = 0;
        available = 0;
        next += count / 8;
        Take(static_cast<unsigned>(count % 8));
    }
    void AlignToByte() { Consume(static_cast<unsigned>((8 - Position() % 8) % 8)); }
    size_t Position() const { return next * 8 - available; }
    bool PastEnd() const { return Position() > bytes.size() * 8; }

  private:
    std::span<const uint8_t> bytes;
    size_t next = 0;  // the first byte not yet in the buffer
    uint64_t buffer = 0;
    unsigned available = 0;
};

// A canonical prefix code: codes up to FAST_BITS long resolve with one table look-up, longer
// ones bit by bit.
class Huffman {
  public:
    // False for lengths that over-subscribe the code space.
    bool Build(std::span<const uint8_t> lengths) {
        count.fill(0);
        for (uint8_t length : lengths)
            ++count[length];
        count[0] = 0;
        int left = 1;
        for (int length = 1; length <= MAX_BITS; ++length) {
            left = (left << 1) - count[length];
            if (left < 0)
                return false;
        }
        std::array<uint16_t, MAX_BITS + 2> offsets{};
        for (int length = 1; length <= MAX_BITS; ++length)
            offsets[length + 1] = static_cast<uint16_t>(offsets[length] + count[length]);
        for (size_t symbol = 0; symbol < lengths.size(); ++symbol)
            if (lengths[symbol] != 0)
                symbols[offsets[lengths[symbol]]++] = static_cast<uint16_t>(symbol);

        fast.fill(0);
        uint32_t code = 0;
        size_t index = 0;
        for (int length = 1; length <= FAST_BITS; ++length, code <<= 1) {
            for (int k = 0; k < count[length]; ++k, ++index, ++code) {
                uint32_t reversed = 0;
                for (int b = 0; b < length; ++b)
                    reversed |= (code >> b & 1u) << (length - 1 - b);
                uint16_t entry = static_cast<uint16_t>(symbols[index] << 4 | length);
                for (uint32_t i = reversed; i < fast.size(); i += 1u << length)
                    fast[i] = entry;
            }
        }
        return true;
    }

    // The next symbol, or -1 for bits that are no code. Needs 15 bits in the buffer.
    int Decode(BitReader& in) const {
        uint64_t bits = in.Bits();
        if (uint16_t entry = fast[bits & (fast.size() - 1)]) {
            in.Consume(entry & 15u);
            return entry >> 4;
        }
        int code = 0, first = 0, index = 0;
        for (int length = 1; length <= MAX_BITS; ++length) {
            code |= static_cast<int>(bits >> (length - 1) & 1u);
            int n = count[length];
            if (code - n < first) {
                in.Consume(static_cast<unsigned>(length));
                return symbols[static_cast<size_t>(index + code - first)];
            }
            index += n;
            first = (first + n) << 1;
            code <<= 1;
        }
        return -1;
    }

  private:
    std::array<uint16_t, 1 << FAST_BITS> fast{};  // symbol << 4 | length; 0: a longer code
    std::array<uint16_t, MAX_BITS + 1> count{};
    std::array<uint16_t, 320> symbols{};
};

// Runs over one block's codes up to its end code.
bool SkipCodes(BitReader& in, const Huffman& literals, const Huffman& distances) {
    for (;;) {
        // Enough for the longest pair: length code, its extra bits, distance code, its extra.
        in.Refill();
        if (in.PastEnd())
            return false;
        int symbol = literals.Decode(in);
        if (symbol < 0)
            return false;
        if (symbol < END_OF_BLOCK)
            continue;
        if (symbol == END_OF_BLOCK)
            return true;
        size_t length = static_cast<size_t>(symbol - 257);
        if (length >= LENGTH_EXTRA_BITS.size())
            return false;
        in.Consume(LENGTH_EXTRA_BITS[length]);
        int distance = distances.Decode(in);
        if (distance < 0 || static_cast<size_t>(distance) >= DISTANCE_EXTRA_BITS.size())
            return false;
        in.Consume(DISTANCE_EXTRA_BITS[static_cast<size_t>(distance)]);
    }
}

struct FixedCodes {
    Huffman literals, distances;
    FixedCodes() {
        std::array<uint8_t, 288> lengths{};
        for (size_t i = 0; i < lengths.size(); ++i)
            lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
        literals.Build(lengths);
        std::array<uint8_t, 30> distanceLengths{};
        distanceLengths.fill(5);
        distances.Build(distanceLengths);
    }
};

bool SkipDynamicBlock(BitReader& in) {
    size_t literalCount = in.Take(5) + 257, distanceCount = in.Take(5) + 1;
    size_t codeLengthCount = in.Take(4) + 4;
    if (literalCount > 286 || distanceCount > 30)
        return false;
    std::array<uint8_t, 19> codeLengthLengths{};
    for (size_t i = 0; i < codeLengthCount; ++i)
        codeLengthLengths[CODE_LENGTH_ORDER[i]] = static_cast<uint8_t>(in.Take(3));
    Huffman codeLengths;
    if (!codeLengths.Build(codeLengthLengths))
        return false;

    std::array<uint8_t, 286 + 30> lengths{};
    size_t total = literalCount + distanceCount, index = 0;
    while (index < total) {
        in.Refill();
        if (in.PastEnd())
            return false;
        int symbol = codeLengths.Decode(in);
        if (symbol < 0)
            return false;
        if (symbol < 16) {
            lengths[index++] = static_cast<uint8_t>(symbol);
            continue;
        }
        uint8_t repeated = 0;
        size_t times = 0;
        if (symbol == 16) {
            if (index == 0)
                return false;
            repeated = lengths[index - 1];
            times = 3 + in.Take(2);
        } else if (symbol == 17) {
            times = 3 + in.Take(3);
        } else {
            times = 11 + in.Take(7);
        }
        if (index + times > total)
            return false;
        for (; times > 0; --times)
            lengths[index++] = repeated;
    }
    if (lengths[END_OF_BLOCK] == 0)
        return false;
    Huffman literals, distances;
    return literals.Build(std::span(lengths).first(literalCount)) &&
           distances.Build(std::span(lengths).subspan(literalCount, distanceCount)) &&
           SkipCodes(in, literals, distances);
}

}  // namespace

std::optional<StreamEnd> FindEnd(std::span<const uint8_t> stream) {
    static const FixedCodes fixed;
    BitReader in(stream);
    for (;;) {
        size_t header = in.Position();
        bool last = in.Take(1) != 0;
        switch (in.Take(2)) {
            case 0: {
                in.AlignToByte();
                uint32_t length = in.Take(16), check = in.Take(16);
                if (length != (~check & 0xFFFFu))
                    return std::nullopt;
                in.Skip(size_t{length} * 8);
                break;
            }
            case 1:
                if (!SkipCodes(in, fixed.literals, fixed.distances))
                    return std::nullopt;
                break;
            case 2:
                if (!SkipDynamicBlock(in))
                    return std::nullopt;
                break;
            default:
                return std::nullopt;
        }
        if (in.PastEnd())
            return std::nullopt;
        if (last)
            return StreamEnd{header, in.Position()};
    }
}

void AppendOpen(std::vector<uint8_t>& out, std::span<const uint8_t> stream, const StreamEnd& end) {
    // Room for the three header bits of the empty stored block, which are all zero.
    size_t bytes = (end.endBit + 3 + 7) / 8;
    size_t start = out.size();
    out.insert(out.end(), stream.begin(),
               stream.begin() + static_cast<std::ptrdiff_t>(std::min(bytes, stream.size())));
    out.resize(start + bytes, 0);
    uint8_t* joined = out.data() + start;
    joined[end.lastBlockBit / 8] &= static_cast<uint8_t>(~(1u << (end.lastBlockBit % 8)));
    joined[end.endBit / 8] &= static_cast<uint8_t>((1u << (end.endBit % 8)) - 1);
    for (size_t i = end.endBit / 8 + 1; i < bytes; ++i)
        joined[i] = 0;
    // The stored block's length and its complement.
    out.insert(out.end(), {0x00, 0x00, 0xFF, 0xFF});
}

}  // namespace tollavex::DeflateJoin
