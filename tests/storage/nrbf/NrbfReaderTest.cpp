// What the reader accepts besides the writer's own output, and what it must refuse.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cloud/CloudSavedData.h"
#include "storage/ByteArrayUtils.h"
#include "storage/nrbf/NrbfError.h"
#include "storage/nrbf/NrbfTestBytes.h"

namespace tollavex {
namespace {

using namespace test;

std::optional<CloudSavedData> Decode(const Bytes& bytes) {
    return ByteArrayUtils::ByteArrayToObject<CloudSavedData>(bytes);
}

Bytes NamedStream() {
    return Concat({HeaderRecord(),
                   LibraryRecord(),
                   CloudClassRecord(),
                   StringRecord(3, "Pixel"),
                   SampleTimeBytes(),
                   {messageEndRecord}});
}

Bytes NamelessStream() {
    return Concat({HeaderRecord(),
                   LibraryRecord(),
                   CloudClassRecord(),
                   {objectNullRecord},
                   SampleTimeBytes(),
                   {messageEndRecord}});
}

// A CloudSavedData class record with the given members (names and type bytes already laid out).
Bytes ClassRecordWith(std::int32_t memberCount, const Bytes& namesAndTypes) {
    return Concat({{0x05},
                   Int32Le(1),
                   ShortString("CloudSavedData"),
                   Int32Le(memberCount),
                   namesAndTypes,
                   Int32Le(2)});
}

struct AcceptedCase {
    const char* label;
    Bytes stream;
    std::optional<CloudSavedData> expected;
};

class NrbfReaderAccepts : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(NrbfReaderAccepts, DecodesToTheRecord) {
    EXPECT_EQ(Decode(GetParam().stream), GetParam().expected);
}

const CloudSavedData sample{"Pixel", 63842014231.5};

INSTANTIATE_TEST_SUITE_P(
    NrbfLegalStreams, NrbfReaderAccepts,
    ::testing::Values(
        AcceptedCase{"NullRoot", Concat({HeaderRecord(0), {objectNullRecord, messageEndRecord}}),
                     std::nullopt},
        AcceptedCase{"OtherConsistentIds",
                     Concat({HeaderRecord(7),
                             LibraryRecord(40),
                             CloudClassRecord(7, 40),
                             StringRecord(-5, "Pixel"),
                             SampleTimeBytes(),
                             {messageEndRecord}}),
                     sample},
        AcceptedCase{"SecondLibraryAndOtherLibraryName",
                     Concat({HeaderRecord(),
                             LibraryRecord(3, "Elsewhere"),
                             LibraryRecord(2, "Another Build"),
                             CloudClassRecord(),
                             StringRecord(4, "Pixel"),
                             SampleTimeBytes(),
                             {messageEndRecord}}),
                     sample},
        AcceptedCase{"MembersInOtherOrder",
                     Concat({HeaderRecord(),
                             LibraryRecord(),
                             ClassRecordWith(2, Concat({ShortString("lastSaveTimeS"),
                                                        ShortString("lastSaveDeviceName"),
                                                        {0x00, 0x01, 0x06}})),
                             SampleTimeBytes(),
                             StringRecord(3, "Pixel"),
                             {messageEndRecord}}),
                     sample},
        AcceptedCase{"ReferenceToStringDefinedLater",
                     Concat({HeaderRecord(),
                             LibraryRecord(),
                             CloudClassRecord(),
                             {0x09},
                             Int32Le(3),
                             SampleTimeBytes(),
                             StringRecord(3, "Pixel"),
                             {messageEndRecord}}),
                     sample}),
    [](const auto& info) { return std::string(info.param.label); });

enum class Refusal { Format, Type };

struct RefusedCase {
    const char* label;
    Bytes stream;
    Refusal refusal;
};

class NrbfReaderRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(NrbfReaderRefuses, WithItsOwnError) {
    try {
        Decode(GetParam().stream);
        FAIL() << "decoded without error";
    } catch (const NrbfTypeError& error) {
        EXPECT_EQ(GetParam().refusal, Refusal::Type) << error.what();
    } catch (const NrbfFormatError& error) {
        EXPECT_EQ(GetParam().refusal, Refusal::Format) << error.what();
    }
}

const Bytes preamble = Concat({HeaderRecord(), LibraryRecord(), CloudClassRecord()});
const Bytes timeAndEnd = Concat({SampleTimeBytes(), {messageEndRecord}});

INSTANTIATE_TEST_SUITE_P(
    NrbfMalformedStreams, NrbfReaderRefuses,
    ::testing::Values(
        RefusedCase{"Empty", {}, Refusal::Format},
        RefusedCase{"HeaderOnly", HeaderRecord(), Refusal::Format},
        RefusedCase{"NoObject", Concat({HeaderRecord(), LibraryRecord(), {messageEndRecord}}),
                    Refusal::Format},
        RefusedCase{"NotAHeader", Concat({{0x05}, NamedStream()}), Refusal::Format},
        RefusedCase{"OtherVersion",
                    Concat({{0x00},
                            Int32Le(1),
                            Int32Le(-1),
                            Int32Le(2),
                            Int32Le(0),
                            {objectNullRecord, messageEndRecord}}),
                    Refusal::Format},
        RefusedCase{"LengthPrefixClaimsTwoGigabytes",
                    Concat({HeaderRecord(),
                            {0x0C},
                            Int32Le(2),
                            {0xFF, 0xFF, 0xFF, 0xFF, 0x07},
                            Chars("Tollavex"),
                            {messageEndRecord}}),
                    Refusal::Format},
        RefusedCase{"LengthPrefixOfSixBytes",
                    Concat({HeaderRecord(),
                            {0x0C},
                            Int32Le(2),
                            {0x81, 0x80, 0x80, 0x80, 0x80, 0x00},
                            Chars("T"),
                            {messageEndRecord}}),
                    Refusal::Format},
        RefusedCase{"HugeMemberCount",
                    Concat({HeaderRecord(), LibraryRecord(),
                            ClassRecordWith(0x7FFFFFFF,
                                            Concat({ShortString("lastSaveTimeS"), {0x00, 0x06}})),
                            timeAndEnd}),
                    Refusal::Format},
        RefusedCase{
            "NegativeMemberCount",
            Concat({HeaderRecord(), LibraryRecord(), ClassRecordWith(-1, {}), {messageEndRecord}}),
            Refusal::Format},
        RefusedCase{"UnknownRecordBeforeClass",
                    Concat({HeaderRecord(),
                            LibraryRecord(),
                            {0x63},
                            CloudClassRecord(),
                            StringRecord(3, "Pixel"),
                            timeAndEnd}),
                    Refusal::Format},
        RefusedCase{"PrimitiveRecordWhereTheNameBelongs",
                    Concat({preamble, {0x08, 0x12}, StringRecord(3, "Pixel"), timeAndEnd}),
                    Refusal::Format},
        RefusedCase{"UnknownBinaryType",
                    Concat({HeaderRecord(), LibraryRecord(),
                            ClassRecordWith(2, Concat({ShortString("lastSaveDeviceName"),
                                                       ShortString("lastSaveTimeS"),
                                                       {0x01, 0x09}})),
                            StringRecord(3, "Pixel"), timeAndEnd}),
                    Refusal::Format},
        RefusedCase{"TrailingGarbage", Concat({NamedStream(), {0x00}}), Refusal::Format},
        RefusedCase{"SecondRootObject",
                    Concat({preamble,
                            StringRecord(3, "Pixel"),
                            SampleTimeBytes(),
                            {objectNullRecord, messageEndRecord}}),
                    Refusal::Format},
        RefusedCase{"ClassIdIsNotTheRootId",
                    Concat({HeaderRecord(1), LibraryRecord(), CloudClassRecord(5),
                            StringRecord(3, "Pixel"), timeAndEnd}),
                    Refusal::Format},
        RefusedCase{"StringReusesTheClassId",
                    Concat({preamble, StringRecord(1, "Pixel"), timeAndEnd}), Refusal::Format},
        RefusedCase{"ZeroObjectIds",
                    Concat({HeaderRecord(0), LibraryRecord(), CloudClassRecord(0),
                            StringRecord(3, "Pixel"), timeAndEnd}),
                    Refusal::Format},
        RefusedCase{"UndefinedLibrary",
                    Concat({HeaderRecord(), LibraryRecord(2), CloudClassRecord(1, 9),
                            StringRecord(3, "Pixel"), timeAndEnd}),
                    Refusal::Format},
        RefusedCase{"LibraryIdDefinedTwice",
                    Concat({HeaderRecord(), LibraryRecord(2), LibraryRecord(2), CloudClassRecord(),
                            StringRecord(3, "Pixel"), timeAndEnd}),
                    Refusal::Format},
        RefusedCase{"ReferenceToUndefinedId", Concat({preamble, {0x09}, Int32Le(3), timeAndEnd}),
                    Refusal::Format},
        RefusedCase{"ReferenceToTheClassObject", Concat({preamble, {0x09}, Int32Le(1), timeAndEnd}),
                    Refusal::Format},
        RefusedCase{"StringObjectBeforeTheRoot",
                    Concat({HeaderRecord(),
                            StringRecord(3, "Pixel"),
                            LibraryRecord(),
                            CloudClassRecord(),
                            {0x09},
                            Int32Le(3),
                            timeAndEnd}),
                    Refusal::Format},
        RefusedCase{"InvalidUtf8InName",
                    Concat({preamble, {0x06}, Int32Le(3), {0x02, 0xC3, 0x28}, timeAndEnd}),
                    Refusal::Format},
        RefusedCase{"OverlongUtf8InName",
                    Concat({preamble, {0x06}, Int32Le(3), {0x02, 0xC0, 0xAF}, timeAndEnd}),
                    Refusal::Format},
        RefusedCase{"MemberNamedTwice",
                    Concat({HeaderRecord(), LibraryRecord(),
                            ClassRecordWith(2, Concat({ShortString("lastSaveTimeS"),
                                                       ShortString("lastSaveTimeS"),
                                                       {0x00, 0x00, 0x06, 0x06}})),
                            SampleTimeBytes(), timeAndEnd}),
                    Refusal::Format},
        RefusedCase{"AnotherClass",
                    Concat({HeaderRecord(),
                            LibraryRecord(),
                            {0x05},
                            Int32Le(1),
                            ShortString("CardDesign"),
                            Int32Le(1),
                            ShortString("lastSaveTimeS"),
                            {0x00, 0x06},
                            Int32Le(2),
                            timeAndEnd}),
                    Refusal::Type},
        RefusedCase{"TimeDeclaredAsInt64",
                    Concat({HeaderRecord(), LibraryRecord(),
                            ClassRecordWith(2, Concat({ShortString("lastSaveDeviceName"),
                                                       ShortString("lastSaveTimeS"),
                                                       {0x01, 0x00, 0x09}})),
                            StringRecord(3, "Pixel"), timeAndEnd}),
                    Refusal::Type},
        RefusedCase{"NameDeclaredAsObject",
                    Concat({HeaderRecord(), LibraryRecord(),
                            ClassRecordWith(2, Concat({ShortString("lastSaveDeviceName"),
                                                       ShortString("lastSaveTimeS"),
                                                       {0x02, 0x00, 0x06}})),
                            StringRecord(3, "Pixel"), timeAndEnd}),
                    Refusal::Type},
        RefusedCase{
            "MissingMember",
            Concat({HeaderRecord(), LibraryRecord(),
                    ClassRecordWith(1, Concat({ShortString("lastSaveTimeS"), {0x00, 0x06}})),
                    timeAndEnd}),
            Refusal::Type},
        RefusedCase{"ExtraMember",
                    Concat({HeaderRecord(),
                            LibraryRecord(),
                            ClassRecordWith(3, Concat({ShortString("lastSaveDeviceName"),
                                                       ShortString("lastSaveTimeS"),
                                                       ShortString("teamColour"),
                                                       {0x01, 0x00, 0x00, 0x06, 0x08}})),
                            StringRecord(3, "Pixel"),
                            SampleTimeBytes(),
                            Int32Le(4),
                            {messageEndRecord}}),
                    Refusal::Type}),
    [](const auto& info) { return std::string(info.param.label); });

// Every cut of a valid stream must fail as malformed, never decode or read past the end.
TEST(NrbfReaderTruncation, EveryPrefixOfAValidStreamIsRefused) {
    for (const Bytes& stream : {NamedStream(), NamelessStream()}) {
        ASSERT_NO_THROW(Decode(stream));
        for (std::size_t length = 0; length < stream.size(); ++length) {
            const Bytes prefix(stream.begin(), stream.begin() + static_cast<long>(length));
            try {
                Decode(prefix);
                ADD_FAILURE() << "a prefix of " << length << " bytes decoded";
            } catch (const NrbfTypeError& error) {
                ADD_FAILURE() << "a prefix of " << length
                              << " bytes gave a type error: " << error.what();
            } catch (const NrbfFormatError&) {
            }
        }
    }
}

}  // namespace
}  // namespace tollavex
