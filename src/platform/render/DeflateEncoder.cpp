#include "platform/render/DeflateEncoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace tollavex {

namespace {

// In residuals of a few small values a match shorter than 16 bytes is found almost everywhere
// and costs about as much as its literals, and taking it skips the start of a longer one; from
// 16 bytes a match is a real repeat (the same texture some rows up) and pays.
constexpr size_t MIN_MATCH = 16;
constexpr size_t MAX_MATCH = 258;
constexpr size_t WINDOW = 32768;
// Positions are remembered by a hash of their next eight bytes, in a table that stays in the
// first-level cache; looking up every fourth position finds nearly every match worth taking.
constexpr int HASH_BITS = 13;
constexpr size_t LOOK_EVERY = 4;
// Input bytes per block: enough that the code tables (about 80 bytes) cost little, few enough
// that the codes follow the picture from photo to flat art.
constexpr size_t BLOCK_BYTES = 65536;

constexpr int LITLEN_CODES = 286;
constexpr int DIST_CODES = 30;
constexpr int CODE_LENGTH_CODES = 19;
constexpr int END_OF_BLOCK = 256;
constexpr int MAX_BITS = 15;
constexpr int MAX_CODE_LENGTH_BITS = 7;
// The order in which a block's header gives the code-length code's own lengths.
constexpr std::array<uint8_t, CODE_LENGTH_CODES> CODE_LENGTH_ORDER = {
    16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// Match lengths 3..258 as their symbol (257..285) and extra bits.
struct LengthCode {
    uint16_t symbol = 0;
    uint8_t extraBits = 0;
    uint8_t extraValue = 0;
};

constexpr std::array<LengthCode, MAX_MATCH + 1> MakeLengthCodes() {
    std::array<LengthCode, MAX_MATCH + 1> codes{};
    size_t length = 3;
    for (int code = 0; code < 28; ++code) {
        const int extra = code < 8 ? 0 : code / 4 - 1;
        for (int value = 0; value < (1 << extra) && length < MAX_MATCH; ++value, ++length)
            codes[length] = {static_cast<uint16_t>(257 + code), static_cast<uint8_t>(extra),
                             static_cast<uint8_t>(value)};
    }
    codes[MAX_MATCH] = {285, 0, 0};  // 258 has a symbol of its own
    return codes;
}
constexpr std::array<LengthCode, MAX_MATCH + 1> LENGTH_CODES = MakeLengthCodes();

struct DistanceCode {
    int symbol;
    int extraBits;
    uint32_t extraValue;
};

DistanceCode CodeOfDistance(size_t distance) {
    const auto v = static_cast<uint32_t>(distance - 1);
    if (v < 4)
        return {static_cast<int>(v), 0, 0};
    const int log = std::bit_width(v) - 1;  // at least 2
    return {2 * log + static_cast<int>((v >> (log - 1)) & 1), log - 1, v & ((1u << (log - 1)) - 1)};
}

uint64_t Load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

uint32_t Hash(uint64_t eight) {
    return static_cast<uint32_t>((eight * 0x9E3779B97F4A7C15ull) >> (64 - HASH_BITS));
}

// Huffman code lengths of at most `maxBits` for the frequencies, shortest for the most
// frequent, 0 for symbols never used. At least two symbols get a code, so that every code is
// complete, which every inflater accepts.
template <size_t N>
std::array<uint8_t, N> BuildLengths(std::array<uint32_t, N> freq, int maxBits) {
    std::array<uint16_t, N> symbols{};
    size_t used = 0;
    for (size_t s = 0; s < N; ++s)
        if (freq[s] != 0)
            symbols[used++] = static_cast<uint16_t>(s);
    for (size_t s = 0; used < 2; ++s)
        if (freq[s] == 0)
            freq[s] = 1, symbols[used++] = static_cast<uint16_t>(s);
    std::sort(
        symbols.begin(), symbols.begin() + static_cast<ptrdiff_t>(used),
        [&](uint16_t a, uint16_t b) { return freq[a] != freq[b] ? freq[a] < freq[b] : a < b; });

    // Two queues: the sorted leaves, and the joined nodes, which are made in rising weight.
    // Nodes [0, used) are the leaves, the rest joined ones; a parent comes after its children.
    std::array<uint32_t, 2 * N> weight{};
    std::array<uint16_t, 2 * N> parent{};
    for (size_t i = 0; i < used; ++i)
        weight[i] = freq[symbols[i]];
    size_t nextLeaf = 0, nextJoined = used, end = used;
    const auto take = [&] {
        if (nextLeaf < used && (nextJoined == end || weight[nextLeaf] <= weight[nextJoined]))
            return nextLeaf++;
        return nextJoined++;
    };
    while (end < 2 * used - 1) {
        const size_t a = take(), b = take();
        weight[end] = weight[a] + weight[b];
        parent[a] = parent[b] = static_cast<uint16_t>(end);
        ++end;
    }
    std::array<uint16_t, 2 * N> depth{};
    std::array<uint32_t, 64> lengthCount{};
    for (size_t node = end - 1; node-- > 0;) {
        depth[node] = static_cast<uint16_t>(depth[parent[node]] + 1);
        if (node < used)
            ++lengthCount[std::min<int>(depth[node], maxBits)];
    }
    // Leaves deeper than allowed were put at the deepest level, which over-fills it; move codes
    // down a level, one at a time, until the lengths fit a complete code again.
    uint64_t total = 0;
    for (int bits = 1; bits <= maxBits; ++bits)
        total += static_cast<uint64_t>(lengthCount[bits]) << (maxBits - bits);
    while (total > (1u << maxBits)) {
        --lengthCount[maxBits];
        for (int bits = maxBits - 1; bits > 0; --bits)
            if (lengthCount[bits] != 0) {
                --lengthCount[bits];
                lengthCount[bits + 1] += 2;
                break;
            }
        --total;
    }
    std::array<uint8_t, N> lengths{};
    size_t next = 0;  // the least frequent first, so they get the longest codes
    for (int bits = maxBits; bits > 0; --bits)
        for (uint32_t k = 0; k < lengthCount[bits]; ++k)
            lengths[symbols[next++]] = static_cast<uint8_t>(bits);
    return lengths;
}

// The canonical codes of the lengths, bit-reversed because deflate sends a code's first bit
// into the lowest free bit.
template <size_t N>
std::array<uint16_t, N> CanonicalCodes(const std::array<uint8_t, N>& lengths) {
    std::array<uint32_t, MAX_BITS + 2> count{}, next{};
    for (uint8_t length : lengths)
        ++count[length];
    count[0] = 0;
    for (int bits = 1, code = 0; bits <= MAX_BITS; ++bits) {
        code = static_cast<int>((static_cast<uint32_t>(code) + count[bits - 1]) << 1);
        next[bits] = static_cast<uint32_t>(code);
    }
    std::array<uint16_t, N> codes{};
    for (size_t s = 0; s < N; ++s) {
        if (lengths[s] == 0)
            continue;
        uint32_t code = next[lengths[s]]++, reversed = 0;
        for (int b = 0; b < lengths[s]; ++b, code >>= 1)
            reversed = reversed << 1 | (code & 1);
        codes[s] = static_cast<uint16_t>(reversed);
    }
    return codes;
}

// Writes bits into `out` from its current end, growing it a block at a time: Reserve before
// each block, then Put without further checks.
class BitWriter {
  public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out), written_(out.size()) {}
    ~BitWriter() { out_.resize(written_); }

    // Room for `bytes` more, and for the eight-byte stores below.
    void Reserve(size_t bytes) {
        if (out_.size() < written_ + bytes + 8)
            out_.resize(std::max(written_ + bytes + 8, out_.size() * 3 / 2));
        at_ = out_.data() + written_;
    }

    // At most 56 bits at a time (three literal codes, or a whole match). Stores eight bytes
    // every time and keeps fewer than eight bits back, which costs less than deciding when to.
    void Put(uint64_t value, int count) {
        bits_ |= value << count_;
        count_ += count;
        Store(bits_);
        const int whole = count_ >> 3;
        at_ += whole;
        written_ += static_cast<size_t>(whole);
        bits_ >>= whole * 8;
        count_ &= 7;
    }

    void AlignToByte() {
        if (count_ > 0)
            Put(0, 8 - count_);
    }

    void PutBytes(std::initializer_list<uint8_t> bytes) {
        for (uint8_t byte : bytes)
            Put(byte, 8);
    }

  private:
    void Store(uint64_t bits) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(at_, &bits, sizeof(bits));
        } else {
            for (int k = 0; k < 8; ++k)
                at_[k] = static_cast<uint8_t>(bits >> (8 * k));
        }
    }

    std::vector<uint8_t>& out_;
    size_t written_;
    uint8_t* at_ = nullptr;
    uint64_t bits_ = 0;
    int count_ = 0;
};

// A code as the bits to send and their count, in one word.
struct Code {
    uint16_t bits = 0;
    uint16_t length = 0;
};

template <size_t N>
std::array<Code, N> MakeCodes(const std::array<uint8_t, N>& lengths) {
    const auto bits = CanonicalCodes(lengths);
    std::array<Code, N> codes{};
    for (size_t s = 0; s < N; ++s)
        codes[s] = {bits[s], lengths[s]};
    return codes;
}

// One block of the input: the matches found in it, the bytes between them its literals.
class Block {
  public:
    explicit Block(std::span<const uint8_t> data) : data_(data) {
        matches_.reserve(BLOCK_BYTES / MIN_MATCH);
    }

    size_t Start() const { return start_; }
    // Where the last match ended, or the block's start: literals after it may be taken back.
    size_t LiteralsFrom() const { return matches_.empty() ? start_ : matches_.back().End(); }

    void AddMatch(size_t at, size_t length, size_t distance) {
        matches_.push_back({static_cast<uint32_t>(at), static_cast<uint16_t>(length),
                            static_cast<uint16_t>(distance - 1)});
        ++litlenFreq_[LENGTH_CODES[length].symbol];
        ++distFreq_[CodeOfDistance(distance).symbol];
    }

    // Writes the block, which ends at `end`, with its own codes; the next one starts there.
    void Write(size_t end, bool final, BitWriter& out) {
        size_t literals = 0, from = start_;
        for (const Match& match : matches_) {
            CountLiterals(from, match.at);
            literals += match.at - from;
            from = match.End();
        }
        CountLiterals(from, end);
        literals += end - from;
        for (size_t byte = 0; byte < 256; ++byte)
            for (const auto& counts : literalCounts_)
                litlenFreq_[byte] += counts[byte];
        ++litlenFreq_[END_OF_BLOCK];

        // No code is longer than 15 bits, and a match's codes and extra bits make at most 48.
        out.Reserve(1024 + literals * 2 + matches_.size() * 6);
        const auto litlenLengths = BuildLengths(litlenFreq_, MAX_BITS);
        const auto distLengths = BuildLengths(distFreq_, MAX_BITS);
        out.Put(final ? 1 : 0, 1);
        out.Put(2, 2);  // dynamic Huffman codes
        WriteCodeLengths(litlenLengths, distLengths, out);

        const auto litlen = MakeCodes(litlenLengths);
        const auto dist = MakeCodes(distLengths);
        const auto putLiterals = [&](size_t at, size_t stop) {
            for (; at + 3 <= stop; at += 3) {
                const Code a = litlen[data_[at]], b = litlen[data_[at + 1]],
                           c = litlen[data_[at + 2]];
                out.Put(a.bits | uint64_t{b.bits} << a.length |
                            uint64_t{c.bits} << (a.length + b.length),
                        a.length + b.length + c.length);
            }
            for (; at < stop; ++at)
                out.Put(litlen[data_[at]].bits, litlen[data_[at]].length);
        };
        from = start_;
        for (const Match& match : matches_) {
            putLiterals(from, match.at);
            from = match.End();
            const LengthCode& length = LENGTH_CODES[match.length];
            const Code lengthCode = litlen[length.symbol];
            const DistanceCode distance = CodeOfDistance(size_t{match.distanceMinusOne} + 1);
            const Code distanceCode = dist[static_cast<size_t>(distance.symbol)];
            const int lengthBits = lengthCode.length + length.extraBits;
            out.Put(lengthCode.bits | uint64_t{length.extraValue} << lengthCode.length |
                        (distanceCode.bits | uint64_t{distance.extraValue} << distanceCode.length)
                            << lengthBits,
                    lengthBits + distanceCode.length + distance.extraBits);
        }
        putLiterals(from, end);
        out.Put(litlen[END_OF_BLOCK].bits, litlen[END_OF_BLOCK].length);

        start_ = end;
        matches_.clear();
        litlenFreq_.fill(0);
        distFreq_.fill(0);
        literalCounts_ = {};
    }

  private:
    struct Match {
        uint32_t at;
        uint16_t length;
        uint16_t distanceMinusOne;
        size_t End() const { return size_t{at} + length; }
    };

    // Four counts a byte, summed at the end, so that repeated bytes do not wait on each other.
    void CountLiterals(size_t from, size_t end) {
        size_t at = from;
        for (; at + 4 <= end; at += 4)
            for (size_t k = 0; k < 4; ++k)
                ++literalCounts_[k][data_[at + k]];
        for (; at < end; ++at)
            ++literalCounts_[0][data_[at]];
    }

    // The header's part that gives both codes' lengths, themselves run-length coded (16: the
    // previous length again 3-6 times, 17: 3-10 zeros, 18: 11-138 zeros) and Huffman coded.
    static void WriteCodeLengths(const std::array<uint8_t, LITLEN_CODES>& litlen,
                                 const std::array<uint8_t, DIST_CODES>& dist, BitWriter& out) {
        int litlenCount = LITLEN_CODES, distCount = DIST_CODES;
        while (litlenCount > 257 && litlen[litlenCount - 1] == 0)
            --litlenCount;
        while (distCount > 1 && dist[distCount - 1] == 0)
            --distCount;
        std::array<uint8_t, LITLEN_CODES + DIST_CODES> lengths{};
        std::copy_n(litlen.begin(), litlenCount, lengths.begin());
        std::copy_n(dist.begin(), distCount, lengths.begin() + litlenCount);
        const int total = litlenCount + distCount;

        struct Run {
            uint8_t symbol, extra;
        };
        std::array<Run, LITLEN_CODES + DIST_CODES> runs{};
        size_t runCount = 0;
        std::array<uint32_t, CODE_LENGTH_CODES> freq{};
        const auto add = [&](uint8_t symbol, uint8_t extra) {
            runs[runCount++] = {symbol, extra};
            ++freq[symbol];
        };
        for (int i = 0; i < total;) {
            const uint8_t length = lengths[i];
            int repeat = 1;
            while (i + repeat < total && lengths[i + repeat] == length)
                ++repeat;
            i += repeat;
            if (length == 0) {
                for (; repeat >= 11; repeat -= std::min(repeat, 138))
                    add(18, static_cast<uint8_t>(std::min(repeat, 138) - 11));
                if (repeat >= 3)
                    add(17, static_cast<uint8_t>(repeat - 3)), repeat = 0;
            } else {
                add(length, 0), --repeat;
                for (; repeat >= 3; repeat -= std::min(repeat, 6))
                    add(16, static_cast<uint8_t>(std::min(repeat, 6) - 3));
            }
            for (; repeat > 0; --repeat)
                add(length, 0);
        }

        const auto codeLengths = BuildLengths(freq, MAX_CODE_LENGTH_BITS);
        const auto codes = CanonicalCodes(codeLengths);
        int codeLengthCount = CODE_LENGTH_CODES;
        while (codeLengthCount > 4 && codeLengths[CODE_LENGTH_ORDER[codeLengthCount - 1]] == 0)
            --codeLengthCount;
        out.Put(static_cast<uint32_t>(litlenCount - 257), 5);
        out.Put(static_cast<uint32_t>(distCount - 1), 5);
        out.Put(static_cast<uint32_t>(codeLengthCount - 4), 4);
        for (int i = 0; i < codeLengthCount; ++i)
            out.Put(codeLengths[CODE_LENGTH_ORDER[i]], 3);
        for (size_t r = 0; r < runCount; ++r) {
            const Run run = runs[r];
            out.Put(codes[run.symbol], codeLengths[run.symbol]);
            if (run.symbol >= 16)
                out.Put(run.extra, run.symbol == 16 ? 2 : run.symbol == 17 ? 3 : 7);
        }
    }

    std::span<const uint8_t> data_;
    size_t start_ = 0;
    std::vector<Match> matches_;
    std::array<uint32_t, LITLEN_CODES> litlenFreq_{};
    std::array<uint32_t, DIST_CODES> distFreq_{};
    std::array<std::array<uint32_t, 256>, 4> literalCounts_{};
};

// Positions are kept in 32 bits: a larger input is deflated as pieces, one after another.
constexpr size_t MAX_PIECE = size_t{1} << 30;

void CompressPiece(std::span<const uint8_t> data, bool last, std::vector<uint8_t>& out) {
    BitWriter bits(out);
    bits.Reserve(data.size() / 2);  // what card pictures come to; grown when not enough
    Block block(data);
    // Where each hash of eight bytes was last seen, plus one (0: never).
    std::vector<uint32_t> seen(size_t{1} << HASH_BITS, 0);
    const uint8_t* p = data.data();
    const size_t n = data.size();
    size_t i = 0;
    while (i + MIN_MATCH <= n) {
        if (i - block.Start() >= BLOCK_BYTES)
            block.Write(i, false, bits);
        const uint64_t first = Load64(p + i), second = Load64(p + i + 8);
        uint32_t& slot = seen[Hash(first)];
        const size_t from = size_t{slot} - 1;
        slot = static_cast<uint32_t>(i + 1);
        // A match is found from inside it, then grown back to where it began.
        if ((i & (LOOK_EVERY - 1)) != 0 || from >= i || i - from > WINDOW ||
            ((Load64(p + from) ^ first) | (Load64(p + from + 8) ^ second)) != 0) {
            ++i;
            continue;
        }
        const size_t limit = std::min(MAX_MATCH, n - i);
        size_t length = MIN_MATCH;
        for (; length + 8 <= limit; length += 8) {
            const uint64_t differ = Load64(p + from + length) ^ Load64(p + i + length);
            if (differ != 0) {
                length += static_cast<size_t>(std::countr_zero(differ)) / 8;
                break;
            }
        }
        while (length < limit && p[from + length] == p[i + length])
            ++length;
        size_t start = i, origin = from;
        const size_t literalsFrom = block.LiteralsFrom();
        while (start > literalsFrom && origin > 0 && length < MAX_MATCH &&
               p[origin - 1] == p[start - 1])
            --start, --origin, ++length;
        block.AddMatch(start, length, start - origin);
        i = start + length;
    }
    block.Write(n, last, bits);
    bits.Reserve(8);
    if (!last) {
        bits.Put(0, 3);  // an empty stored block, not final, that ends on a byte boundary
        bits.AlignToByte();
        bits.PutBytes({0x00, 0x00, 0xFF, 0xFF});
    }
    bits.AlignToByte();
}

}  // namespace

void DeflateEncoder::Compress(std::span<const uint8_t> data, bool last, std::vector<uint8_t>& out) {
    while (data.size() > MAX_PIECE) {
        CompressPiece(data.first(MAX_PIECE), false, out);
        data = data.subspan(MAX_PIECE);
    }
    CompressPiece(data, last, out);
}

}  // namespace tollavex
