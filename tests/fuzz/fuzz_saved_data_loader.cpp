// Feeds arbitrary bytes to the saved-data decoders. Neither may crash, and the streaming codec
// must agree with the document-tree path (parse + from_json): both refuse the text, or both
// read the same record, which the two writers then write to the same bytes. The JSON reader on
// its own must accept exactly the documents the tree parser accepts.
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

[[noreturn]] void Disagree(const char* what, const std::string& detail) {
    std::fprintf(stderr, "codec and tree path disagree: %s\n%s\n", what, detail.c_str());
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

bool SameStoredData(const SavedData& left, const SavedData& right) {
    const double leftTime = left.LastSaveTimeS();
    const double rightTime = right.LastSaveTimeS();
    return left == right && std::memcmp(&leftTime, &rightTime, sizeof leftTime) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // What JsonAsync::Decode hands to either path.
    const std::string utf8 = tollavex::JsonAsync::ToUtf8(bytes);

    std::optional<tollavex::RecordJson> tree;
    try {
        tree = tollavex::RecordJson::parse(utf8);
    } catch (const tollavex::RecordJson::exception&) {
    }
    if (tree.has_value() != ReaderParses(utf8))
        Disagree(tree ? "the reader refuses valid JSON" : "the reader accepts malformed JSON",
                 utf8);

    std::optional<SavedData> fromTree;
    std::string treeError;
    if (tree) {
        try {
            fromTree = tree->get<SavedData>();
        } catch (const tollavex::RecordJson::exception& error) {
            treeError = error.what();
        }
    }
    std::optional<SavedData> fromCodec;
    std::string codecError;
    try {
        fromCodec = Codec::Decode(utf8);
    } catch (const std::exception& error) {
        codecError = error.what();
    }
    if (fromTree.has_value() != fromCodec.has_value())
        Disagree(fromTree ? "only the tree path reads it" : "only the codec reads it",
                 utf8 + "\ntree: " + treeError + "\ncodec: " + codecError);
    if (!fromTree)
        return 0;
    if (!SameStoredData(*fromTree, *fromCodec)) {
        Disagree("different records", utf8 + "\ntree: " + tollavex::ToJsonText(*fromTree, false) +
                                          "\ncodec: " + tollavex::ToJsonText(*fromCodec, false));
    }
    for (bool pretty : {true, false}) {
        const std::string treeText = tollavex::ToJsonText(*fromTree, pretty);
        const std::string codecText = Codec::Encode(*fromCodec, pretty);
        if (treeText != codecText)
            Disagree("different bytes written", treeText + "\n---\n" + codecText);
    }
    return 0;
}
