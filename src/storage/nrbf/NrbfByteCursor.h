#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tollavex {

// Reads the little-endian primitives of a stream from a byte span, never past its end.
// Every read names what it reads so that a truncation error says where the stream broke.
class NrbfByteCursor {
  public:
    explicit NrbfByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return bytes_.size() - offset_; }
    bool AtEnd() const { return offset_ == bytes_.size(); }

    std::uint8_t ReadByte(std::string_view what);
    std::int32_t ReadInt32(std::string_view what);
    std::int64_t ReadInt64(std::string_view what);
    double ReadDouble(std::string_view what);
    // A 7-bit variable-length length (1 to 5 bytes) followed by that many bytes of UTF-8.
    std::string ReadLengthPrefixedString(std::string_view what);

  private:
    std::span<const std::uint8_t> Take(std::size_t count, std::string_view what);
    std::uint64_t ReadLittleEndian(std::size_t width, std::string_view what);

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace tollavex
