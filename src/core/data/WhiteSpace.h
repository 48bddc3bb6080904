#pragma once

#include <string_view>

namespace tollavex {

// `text` without the white space at either end: ASCII blanks and control spacing (so a carriage
// return before a line feed goes too) and the other Unicode white-space characters in UTF-8
// (no-break space, ideographic space …). Inner white space is kept.
std::string_view TrimWhiteSpace(std::string_view text);

}  // namespace tollavex
