#pragma once

#include <cstddef>

namespace tollavex {

// Length of the well-formed UTF-8 sequence whose lead byte (0x80 or above) is at `at`, or 0
// when the bytes there are ill-formed or cut short by `end`. Overlong forms, surrogates and
// values past U+10FFFF are ill-formed, so the JSON reader and writer refuse exactly what
// nlohmann's parser and dump() refuse.
inline std::size_t WellFormedUtf8Length(const unsigned char* at, const unsigned char* end) {
    const unsigned char lead = *at;
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            secondLow = 0xA0;
        else if (lead == 0xED)
            secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            secondLow = 0x90;
        else if (lead == 0xF4)
            secondHigh = 0x8F;
    } else {
        return 0;
    }
    if (static_cast<std::size_t>(end - at) < length)
        return 0;
    if (at[1] < secondLow || at[1] > secondHigh)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (at[i] < 0x80 || at[i] > 0xBF)
            return 0;
    }
    return length;
}

}  // namespace tollavex
