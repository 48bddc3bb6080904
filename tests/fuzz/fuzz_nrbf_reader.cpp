// Feeds arbitrary bytes to the cloud record decoder. Besides not crashing, whatever decodes must
// encode to a stream that decodes to the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "cloud/CloudSavedData.h"
#include "storage/ByteArrayUtils.h"
#include "storage/nrbf/NrbfError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tollavex::ByteArrayUtils;
    using tollavex::CloudSavedData;

    std::optional<CloudSavedData> record;
    try {
        record = ByteArrayUtils::ByteArrayToObject<CloudSavedData>(std::span(data, size));
    } catch (const tollavex::NrbfFormatError&) {
        return 0;
    }
    if (!record) {
        return 0;
    }
    // Compared as bytes so that a NaN time still counts as the same record.
    const std::vector<std::uint8_t> encoded = ByteArrayUtils::ObjectToByteArray(*record);
    const std::optional<CloudSavedData> again =
        ByteArrayUtils::ByteArrayToObject<CloudSavedData>(encoded);
    if (!again || ByteArrayUtils::ObjectToByteArray(*again) != encoded) {
        std::abort();
    }
    return 0;
}
