// Feeds arbitrary bytes to the saved-data decoder: it must either produce a record that
// encodes again, or fail with an exception, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/records/SavedData.h"
#include "storage/JsonAsync.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto record = tollavex::JsonAsync::Decode<tollavex::SavedData>(text);
        if (record) (void)tollavex::JsonAsync::Encode(*record, true);
    } catch (const std::exception&) {
    }
    return 0;
}
