// Feeds arbitrary bytes to the saved-data decoders. Neither may crash. The JSON reader on its
// own must accept exactly the documents the tree parser accepts. The streaming codec reads
// every JSON object, field by field; when it says it changed nothing it must agree with the
// document-tree path (parse + from_json) on the record and on the bytes both write, and what
// it read must read back unchanged, so a repaired file is clean after its first save.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/records/SavedData.h"
#include "core/records/SavedDataCodec.h"
#include "storage/JsonAsync.h"
#include "storage/json/JsonReader.h"
#include "storage/json/RecordJson.h"

namespace {

using tollavex::SavedData;
using Codec = tollavex::JsonCodec<SavedData>;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "saved-data decoders: %s\n%s\n", what, detail.c_str());
    std::abort();
}

bool ReaderParses(std::string_view text) {
    try {
        tollavex::JsonReader reader(text);
        reader.SkipValue();
        reader.Finish();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<tollavex::RecordJson> TreeParse(std::string_view text) {
    try {
        return tollavex::RecordJson::parse(text);
    } catch (const tollavex::RecordJson::exception&) {
        return std::nullopt;
    }
}

bool SameStoredData(const SavedData& left, const SavedData& right) {
    const double leftTime = left.LastSaveTimeS();
    const double rightTime = right.LastSaveTimeS();
    return left == right && std::memcmp(&leftTime, &rightTime, sizeof leftTime) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // On the raw bytes, so the reader's own UTF-8 checks are compared too.
    const bool treeParsesBytes = TreeParse(bytes).has_value();
    if (treeParsesBytes != ReaderParses(bytes))
        Fail(
            treeParsesBytes ? "the reader refuses valid JSON" : "the reader accepts malformed JSON",
            std::string(bytes));

    // What the saved-data file hands to the codec: well-formed UTF-8.
    const std::string utf8 = tollavex::JsonAsync::ToUtf8(bytes);
    const std::optional<tollavex::RecordJson> tree = TreeParse(utf8);
    std::optional<tollavex::SavedDataReading> reading;
    std::string codecError;
    try {
        reading = Codec::DecodeWithChanges(utf8);
    } catch (const std::exception& error) {
        codecError = error.what();
    }
    if (!reading) {
        if (tree && tree->is_object())
            Fail("the codec refuses a JSON object", utf8 + "\n" + codecError);
        return 0;
    }
    if (!tree)
        Fail("the codec reads malformed JSON", utf8);

    const std::string written = Codec::Encode(reading->data, false);
    const tollavex::SavedDataReading again = Codec::DecodeWithChanges(written);
    if (!again.changes.empty() || !SameStoredData(again.data, reading->data))
        Fail("what the codec read does not read back unchanged",
             utf8 + "\nwritten: " + written +
                 "\nchange: " + (again.changes.empty() ? std::string() : again.changes.front()));

    if (!reading->changes.empty())
        return 0;
    std::optional<SavedData> fromTree;
    std::string treeError;
    try {
        fromTree = tree->get<SavedData>();
    } catch (const tollavex::RecordJson::exception& error) {
        treeError = error.what();
    }
    if (!fromTree)
        Fail("only the codec reads it, and it says it changed nothing", utf8 + "\n" + treeError);
    if (!SameStoredData(*fromTree, reading->data)) {
        Fail("different records",
             utf8 + "\ntree: " + tollavex::ToJsonText(*fromTree, false) + "\ncodec: " + written);
    }
    for (bool pretty : {true, false}) {
        const std::string treeText = tollavex::ToJsonText(*fromTree, pretty);
        const std::string codecText = Codec::Encode(reading->data, pretty);
        if (treeText != codecText)
            Fail("different bytes written", treeText + "\n---\n" + codecText);
    }
    return 0;
}
