// The writer against streams composed byte by byte from the published [MS-NRBF] layout.
#include <gtest/gtest.h>

#include "cloud/CloudSavedData.h"
#include "storage/ByteArrayUtils.h"
#include "storage/nrbf/NrbfTestBytes.h"

namespace tollavex {
namespace {

using test::Bytes;
using test::Chars;
using test::Concat;

// Header, library and class record as a default formatter writes them for CloudSavedData.
Bytes CloudSavedDataPreamble() {
    return Concat({
        // SerializationHeaderRecord
        {0x00},                    // RecordTypeEnum: SerializedStreamHeader
        {0x01, 0x00, 0x00, 0x00},  // RootId 1
        {0xFF, 0xFF, 0xFF, 0xFF},  // HeaderId -1
        {0x01, 0x00, 0x00, 0x00},  // MajorVersion 1
        {0x00, 0x00, 0x00, 0x00},  // MinorVersion 0
        // BinaryLibrary
        {0x0C},                    // RecordTypeEnum: BinaryLibrary
        {0x02, 0x00, 0x00, 0x00},  // LibraryId 2
        {0x3F},                    // LibraryName: 63 bytes
        Chars("Tollavex, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"),
        // ClassWithMembersAndTypes
        {0x05},                    // RecordTypeEnum: ClassWithMembersAndTypes
        {0x01, 0x00, 0x00, 0x00},  // ObjectId 1
        {0x0E},                    // Name: 14 bytes
        Chars("CloudSavedData"),
        {0x02, 0x00, 0x00, 0x00},  // MemberCount 2
        {0x12},                    // MemberNames[0]: 18 bytes
        Chars("lastSaveDeviceName"),
        {0x0D},  // MemberNames[1]: 13 bytes
        Chars("lastSaveTimeS"),
        {0x01},                    // BinaryTypeEnums[0]: String
        {0x00},                    // BinaryTypeEnums[1]: Primitive
        {0x06},                    // AdditionalInfos[1]: PrimitiveTypeEnum Double
        {0x02, 0x00, 0x00, 0x00},  // LibraryId 2
    });
}

Bytes NamedRecordStream() {
    return Concat({
        CloudSavedDataPreamble(),
        // lastSaveDeviceName: BinaryObjectString
        {0x06},                    // RecordTypeEnum: BinaryObjectString
        {0x03, 0x00, 0x00, 0x00},  // ObjectId 3
        {0x05},                    // Value: 5 bytes
        Chars("Pixel"),
        // lastSaveTimeS: 63842014231.5
        {0x00, 0x00, 0x2F, 0xA8, 0x8F, 0xBA, 0x2D, 0x42},
        // MessageEnd
        {0x0B},
    });
}

Bytes NamelessRecordStream() {
    return Concat({
        CloudSavedDataPreamble(),
        // lastSaveDeviceName: ObjectNull
        {0x0A},
        // lastSaveTimeS: 0.0
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
        // MessageEnd
        {0x0B},
    });
}

struct HandBuiltCase {
    const char* label;
    CloudSavedData record;
    Bytes stream;
};

class NrbfHandBuiltStream : public ::testing::TestWithParam<HandBuiltCase> {};

TEST_P(NrbfHandBuiltStream, WriterEmitsExactlyTheseBytes) {
    EXPECT_EQ(ByteArrayUtils::ObjectToByteArray(GetParam().record), GetParam().stream);
}

TEST_P(NrbfHandBuiltStream, ReaderDecodesTheRecord) {
    EXPECT_EQ(ByteArrayUtils::ByteArrayToObject<CloudSavedData>(GetParam().stream),
              GetParam().record);
}

INSTANTIATE_TEST_SUITE_P(
    NrbfCloudSavedData, NrbfHandBuiltStream,
    ::testing::Values(HandBuiltCase{"Named", {"Pixel", 63842014231.5}, NamedRecordStream()},
                      HandBuiltCase{"Nameless", {std::nullopt, 0.0}, NamelessRecordStream()}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tollavex
