#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "storage/json/JsonCodec.h"

namespace tollavex {

class SavedData;

// The saved-data record written and read straight from its fields, without a document tree:
// the same bytes as to_json + dump, and, for a file it reads without changes, the same record
// as parse + from_json, which stay as the reference the tests compare against. SavedData.h
// includes this header, so JsonAsync always finds it.
// What reading a saved-data text gave: the record and every change reading made to what the
// file held, each as "where: what" (empty when the record is exactly the file's).
struct SavedDataReading;

template <>
struct JsonCodec<SavedData> {
    // Bytes of a text that are not UTF-8 are written as U+FFFD, with a warning.
    static std::string Encode(const SavedData& data, bool pretty);
    // Takes UTF-8 text (a leading byte-order mark is skipped) and reads what it can, field by
    // field (see RecordFieldCodec.h); throws JsonError only when the text is not JSON or not
    // an object. Changes are logged.
    static SavedData Decode(std::string_view text);
    // The same, handing the changes to the caller instead of the log.
    static SavedDataReading DecodeWithChanges(std::string_view text);
};

}  // namespace tollavex
