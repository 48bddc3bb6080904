#pragma once

#include <cstdint>

namespace tollavex {

// Record kinds of the [MS-NRBF] stream that the codec writes or accepts; others are rejected.
enum class RecordTypeEnum : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
};

// How a class record declares each member's type.
enum class BinaryTypeEnum : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// The primitive types the app's records use.
enum class PrimitiveTypeEnum : std::uint8_t {
    Boolean = 1,
    Double = 6,
    Int32 = 8,
    Int64 = 9,
};

inline constexpr std::int32_t nrbfMajorVersion = 1;
inline constexpr std::int32_t nrbfMinorVersion = 0;
// What a default writer puts in the header's HeaderId; readers ignore it.
inline constexpr std::int32_t nrbfHeaderId = -1;

}  // namespace tollavex
