#pragma once

#include <string>
#include <string_view>

#include "storage/json/JsonCodec.h"

namespace tollavex {

class SavedData;

// The saved-data record written and read straight from its fields, without a document tree:
// the same bytes as to_json + dump, and the same texts accepted as parse + from_json, which
// stay as the reference the tests compare against. SavedData.h includes this header, so JsonAsync
// always finds it.
template <>
struct JsonCodec<SavedData> {
    // Throws JsonError when a text is not UTF-8.
    static std::string Encode(const SavedData& data, bool pretty);
    // Takes UTF-8 text (a leading byte-order mark is skipped); throws JsonError on malformed
    // JSON and on values of the wrong type or range.
    static SavedData Decode(std::string_view text);
};

}  // namespace tollavex
