#include "storage/nrbf/NrbfByteCursor.h"

#include <bit>

#include "storage/nrbf/NrbfError.h"
#include "storage/text/Utf8Text.h"

namespace tollavex {

namespace {

// Five 7-bit groups cover a non-negative int32; the fifth may carry only its top three bits.
constexpr std::size_t maxLengthPrefixBytes = 5;
constexpr std::uint8_t maxLastPrefixByte = 0x07;

}  // namespace

std::span<const std::uint8_t> NrbfByteCursor::Take(std::size_t count, std::string_view what) {
    if (count > Remaining()) {
        throw NrbfFormatError("stream ends at byte " + std::to_string(bytes_.size()) + " inside " +
                              std::string(what) + " (needs " + std::to_string(count) +
                              " bytes from offset " + std::to_string(offset_) + ")");
    }
    const auto taken = bytes_.subspan(offset_, count);
    offset_ += count;
    return taken;
}

std::uint64_t NrbfByteCursor::ReadLittleEndian(std::size_t width, std::string_view what) {
    const auto taken = Take(width, what);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= static_cast<std::uint64_t>(taken[i]) << (8 * i);
    }
    return value;
}

std::uint8_t NrbfByteCursor::ReadByte(std::string_view what) {
    return Take(1, what)[0];
}

std::int32_t NrbfByteCursor::ReadInt32(std::string_view what) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadLittleEndian(4, what)));
}

std::int64_t NrbfByteCursor::ReadInt64(std::string_view what) {
    return static_cast<std::int64_t>(ReadLittleEndian(8, what));
}

double NrbfByteCursor::ReadDouble(std::string_view what) {
    return std::bit_cast<double>(ReadLittleEndian(8, what));
}

std::string NrbfByteCursor::ReadLengthPrefixedString(std::string_view what) {
    const std::size_t start = offset_;
    std::size_t length = 0;
    for (std::size_t i = 0;; ++i) {
        const std::uint8_t part = ReadByte(what);
        if (i + 1 == maxLengthPrefixBytes && part > maxLastPrefixByte) {
            throw NrbfFormatError("length prefix of " + std::string(what) + " at offset " +
                                  std::to_string(start) + " is longer than 5 bytes or too large");
        }
        length |= static_cast<std::size_t>(part & 0x7F) << (7 * i);
        if ((part & 0x80) == 0) {
            break;
        }
    }
    if (length > Remaining()) {
        throw NrbfFormatError(std::string(what) + " at offset " + std::to_string(start) +
                              " claims " + std::to_string(length) + " bytes but only " +
                              std::to_string(Remaining()) + " remain");
    }
    const auto taken = Take(length, what);
    std::string text(taken.begin(), taken.end());
    if (!IsWellFormedUtf8(text)) {
        throw NrbfFormatError(std::string(what) + " at offset " + std::to_string(start) +
                              " is not valid UTF-8");
    }
    return text;
}

}  // namespace tollavex
