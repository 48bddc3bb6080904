#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/admin/AdminProcess.h"
#include "cloud/CloudSavedData.h"
#include "storage/ByteArrayUtils.h"

namespace tollavex {
namespace {

using test::AdminResult;
using test::RunAdmin;

class AdminCloudRecord : public ::testing::Test {
  protected:
    AdminResult Run(const std::vector<std::string>& args) {
        return RunAdmin(args, scratch_.Path());
    }

    // Encodes with `encodeArgs`, stores the bytes in a file and decodes that file.
    AdminResult EncodeThenDecode(std::vector<std::string> encodeArgs) {
        encodeArgs.insert(encodeArgs.begin(), {"cloud-record", "encode"});
        const AdminResult encoded = Run(encodeArgs);
        EXPECT_EQ(encoded.exitStatus, 0) << encoded.err;
        EXPECT_EQ(encoded.err, "");
        const auto file = scratch_.Path() / "record.bin";
        test::WriteFileBytes(file, encoded.out);
        return Run({"cloud-record", "decode", file.string()});
    }

    test::TempFolder scratch_;
};

TEST_F(AdminCloudRecord, EncodeThenDecodeGivesTheRecordAsJson) {
    struct Case {
        std::vector<std::string> encodeArgs;
        std::string json;
    };
    const Case cases[] = {
        {{"--device-name", "Pixel", "--time", "63842014231.5"},
         R"({"lastSaveDeviceName":"Pixel","lastSaveTimeS":63842014231.5})"},
        {{"--time", "-1.5", "--device-name", "Ærø Phone ñ"},
         R"({"lastSaveDeviceName":"Ærø Phone ñ","lastSaveTimeS":-1.5})"},
        {{"--no-device-name", "--time", "0"}, R"({"lastSaveDeviceName":null,"lastSaveTimeS":0.0})"},
    };
    for (const Case& c : cases) {
        const AdminResult decoded = EncodeThenDecode(c.encodeArgs);
        EXPECT_EQ(decoded.exitStatus, 0) << decoded.err;
        EXPECT_EQ(decoded.out, c.json + "\n");
    }
}

TEST_F(AdminCloudRecord, EncodeWritesOnlyTheStream) {
    const AdminResult encoded =
        Run({"cloud-record", "encode", "--device-name", "Pixel", "--time", "63842014231.5"});
    ASSERT_EQ(encoded.exitStatus, 0) << encoded.err;
    const auto expected = ByteArrayUtils::ObjectToByteArray(CloudSavedData{"Pixel", 63842014231.5});
    EXPECT_EQ(encoded.out, std::string(expected.begin(), expected.end()));
}

TEST_F(AdminCloudRecord, DecodeRefusesWhatIsNoCloudRecord) {
    const auto garbage = scratch_.Path() / "garbage.bin";
    test::WriteFileBytes(garbage, "not a record at all");
    const auto truncated = scratch_.Path() / "truncated.bin";
    const auto whole = ByteArrayUtils::ObjectToByteArray(CloudSavedData{"Pixel", 1.0});
    test::WriteFileBytes(truncated, std::string(whole.begin(), whole.end() - 1));
    const auto missing = scratch_.Path() / "missing.bin";

    for (const auto& file : {garbage, truncated, missing, scratch_.Path()}) {
        const AdminResult decoded = Run({"cloud-record", "decode", file.string()});
        EXPECT_EQ(decoded.exitStatus, 1) << file;
        EXPECT_EQ(decoded.out, "") << file;
        EXPECT_NE(decoded.err.find(file.string()), std::string::npos) << decoded.err;
    }
}

TEST_F(AdminCloudRecord, DecodeNamesAnotherClassAsSuch) {
    NrbfClassDescription other{
        "CardDesign", "Tollavex", {{"lastSaveTimeS", NrbfMemberType::Double}}};
    const std::vector<NrbfValue> values{2.0};
    const auto bytes = WriteNrbfObject(other, values);
    const auto file = scratch_.Path() / "card.bin";
    test::WriteFileBytes(file, std::string(bytes.begin(), bytes.end()));

    const AdminResult decoded = Run({"cloud-record", "decode", file.string()});
    EXPECT_EQ(decoded.exitStatus, 1);
    EXPECT_NE(decoded.err.find("CardDesign"), std::string::npos) << decoded.err;
}

TEST_F(AdminCloudRecord, BadArgumentsGiveUsageAndStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"no-such-command"},
        {"cloud-record"},
        {"cloud-record", "recode"},
        {"cloud-record", "encode", "--device-name", "Pixel"},
        {"cloud-record", "encode", "--time", "1"},
        {"cloud-record", "encode", "--device-name"},
        {"cloud-record", "encode", "--no-device-name", "--time", "soon"},
        {"cloud-record", "encode", "--no-device-name", "--time", "1.5x"},
        {"cloud-record", "encode", "--no-device-name", "--time", "nan"},
        {"cloud-record", "encode", "--no-device-name", "--device-name", "Pixel", "--time", "1"},
        {"cloud-record", "encode", "--no-device-name", "--time", "1", "--colour", "red"},
        {"cloud-record", "encode", "--device-name", "\xC3\x28", "--time", "1"},
        {"cloud-record", "decode"},
        {"cloud-record", "decode", "a.bin", "b.bin"},
    };
    for (const auto& args : cases) {
        const AdminResult result = Run(args);
        const std::string shown = ::testing::PrintToString(args);
        EXPECT_EQ(result.exitStatus, 2) << shown;
        EXPECT_EQ(result.out, "") << shown;
        EXPECT_NE(result.err.find("usage"), std::string::npos) << shown << result.err;
    }
}

TEST_F(AdminCloudRecord, HelpGoesToStandardOutput) {
    const AdminResult result = Run({"--help"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_NE(result.out.find("cloud-record encode"), std::string::npos) << result.out;
    EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace tollavex
