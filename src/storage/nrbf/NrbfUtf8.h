#pragma once

#include <string_view>

namespace tollavex {

// True when `text` is well-formed UTF-8: no overlong forms, surrogates or values past U+10FFFF.
bool IsWellFormedUtf8(std::string_view text);

}  // namespace tollavex
