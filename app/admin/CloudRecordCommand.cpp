#include "CloudRecordCommand.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "AdminCommand.h"
#include "cloud/CloudSavedData.h"
#include "storage/ByteArrayUtils.h"
#include "storage/nrbf/NrbfError.h"
#include "storage/text/Utf8Text.h"

namespace tollavex {

namespace {

// A cloud record is a few hundred bytes; anything far larger is not one, and is not read whole.
constexpr std::size_t maxRecordFileBytes = 16 * 1024 * 1024;

int UsageError(std::ostream& err, const std::string& message) {
    err << "tollavex-admin cloud-record: " << message << "\nusage:\n" << cloudRecordUsage;
    return adminExitUsage;
}

std::optional<double> ParseSeconds(std::string_view text) {
    double seconds = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seconds);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(seconds)) {
        return std::nullopt;
    }
    return seconds;
}

int Encode(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    CloudSavedData record;
    bool nameGiven = false;
    bool timeGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        if (option == "--no-device-name" || option == "--device-name") {
            if (nameGiven) {
                return UsageError(err, "give one of --device-name and --no-device-name, once");
            }
            nameGiven = true;
            if (option == "--no-device-name") {
                continue;
            }
            if (i + 1 == args.size()) {
                return UsageError(err, "--device-name needs a NAME");
            }
            const std::string_view name = args[++i];
            if (!IsWellFormedUtf8(name)) {
                return UsageError(err, "the device name is not valid UTF-8");
            }
            record.lastSaveDeviceName = std::string(name);
        } else if (option == "--time") {
            if (timeGiven) {
                return UsageError(err, "--time is given twice");
            }
            if (i + 1 == args.size()) {
                return UsageError(err, "--time needs SECONDS");
            }
            const std::string_view text = args[++i];
            const std::optional<double> seconds = ParseSeconds(text);
            if (!seconds) {
                return UsageError(err, "--time needs a finite number of seconds, not '" +
                                           std::string(text) + "'");
            }
            record.lastSaveTimeS = *seconds;
            timeGiven = true;
        } else {
            return UsageError(err, "unknown argument '" + std::string(option) + "' for encode");
        }
    }
    if (!nameGiven) {
        return UsageError(err, "encode needs --device-name NAME or --no-device-name");
    }
    if (!timeGiven) {
        return UsageError(err, "encode needs --time SECONDS");
    }

    const std::vector<std::uint8_t> bytes = ByteArrayUtils::ObjectToByteArray(record);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
        err << "tollavex-admin cloud-record encode: could not write to standard output\n";
        return adminExitFailure;
    }
    return adminExitOk;
}

std::optional<std::vector<std::uint8_t>> ReadRecordFile(const std::filesystem::path& path,
                                                        std::ostream& err) {
    const std::string prefix = "tollavex-admin cloud-record decode: ";
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) {
        err << prefix << "cannot read " << path.string() << ": " << error.message() << "\n";
        return std::nullopt;
    }
    if (std::filesystem::is_directory(status)) {
        err << prefix << "cannot read " << path.string() << ": it is a folder\n";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        err << prefix << "cannot open " << path.string() << "\n";
        return std::nullopt;
    }
    // Read in chunks so that pipes work too, and stop past the cap.
    std::vector<std::uint8_t> bytes;
    std::vector<char> chunk(64 * 1024);
    while (file) {
        file.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + file.gcount());
        if (bytes.size() > maxRecordFileBytes) {
            err << prefix << path.string() << " is larger than " << maxRecordFileBytes
                << " bytes, too large for a cloud record\n";
            return std::nullopt;
        }
    }
    if (file.bad()) {
        err << prefix << "reading " << path.string() << " failed\n";
        return std::nullopt;
    }
    return bytes;
}

int Decode(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        return UsageError(err, "decode needs exactly one FILE");
    }
    const std::filesystem::path path{std::string(args[0])};
    const std::optional<std::vector<std::uint8_t>> bytes = ReadRecordFile(path, err);
    if (!bytes) {
        return adminExitFailure;
    }

    std::optional<CloudSavedData> record;
    try {
        record = ByteArrayUtils::ByteArrayToObject<CloudSavedData>(*bytes);
    } catch (const NrbfTypeError& error) {
        err << "tollavex-admin cloud-record decode: " << path.string()
            << " holds no CloudSavedData record: " << error.what() << "\n";
        return adminExitFailure;
    } catch (const NrbfFormatError& error) {
        err << "tollavex-admin cloud-record decode: " << path.string()
            << " is no valid [MS-NRBF] stream: " << error.what() << "\n";
        return adminExitFailure;
    }

    // A stream whose root is null is valid and holds no record.
    const nlohmann::ordered_json json =
        record ? nlohmann::ordered_json(*record) : nlohmann::ordered_json(nullptr);
    out << json.dump() << "\n";
    out.flush();
    if (!out) {
        err << "tollavex-admin cloud-record decode: could not write to standard output\n";
        return adminExitFailure;
    }
    return adminExitOk;
}

}  // namespace

int RunCloudRecordCommand(std::span<const std::string_view> args, std::ostream& out,
                          std::ostream& err) {
    if (args.empty()) {
        return UsageError(err, "missing action (encode or decode)");
    }
    const std::string_view action = args[0];
    const auto rest = args.subspan(1);
    if (action == "encode") {
        return Encode(rest, out, err);
    }
    if (action == "decode") {
        return Decode(rest, out, err);
    }
    if (action == "--help") {
        out << "usage:\n" << cloudRecordUsage;
        return adminExitOk;
    }
    return UsageError(err, "unknown action '" + std::string(action) + "'");
}

}  // namespace tollavex
