#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace tollavex::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const auto& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

inline Bytes Int32Le(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

// The characters of `text`, without a length.
inline Bytes Chars(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// A length-prefixed string short enough for a one-byte prefix.
inline Bytes ShortString(std::string_view text) {
    EXPECT_LT(text.size(), 0x80u);
    return Concat({{static_cast<std::uint8_t>(text.size())}, Chars(text)});
}

inline constexpr std::string_view tollavexLibraryName =
    "Tollavex, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Header with the given root id, HeaderId -1, version 1.0.
inline Bytes HeaderRecord(std::int32_t rootId = 1) {
    return Concat({{0x00}, Int32Le(rootId), Int32Le(-1), Int32Le(1), Int32Le(0)});
}

inline Bytes LibraryRecord(std::int32_t libraryId = 2,
                           std::string_view name = tollavexLibraryName) {
    return Concat({{0x0C}, Int32Le(libraryId), ShortString(name)});
}

// A CloudSavedData class record: name string member, then time double member.
inline Bytes CloudClassRecord(std::int32_t objectId = 1, std::int32_t libraryId = 2) {
    return Concat({{0x05},
                   Int32Le(objectId),
                   ShortString("CloudSavedData"),
                   Int32Le(2),
                   ShortString("lastSaveDeviceName"),
                   ShortString("lastSaveTimeS"),
                   {0x01, 0x00, 0x06},
                   Int32Le(libraryId)});
}

inline Bytes StringRecord(std::int32_t objectId, std::string_view text) {
    return Concat({{0x06}, Int32Le(objectId), ShortString(text)});
}

// 63842014231.5 as a little-endian IEEE 754 double.
inline Bytes SampleTimeBytes() {
    return {0x00, 0x00, 0x2F, 0xA8, 0x8F, 0xBA, 0x2D, 0x42};
}

inline constexpr std::uint8_t objectNullRecord = 0x0A;
inline constexpr std::uint8_t messageEndRecord = 0x0B;

}  // namespace tollavex::test
