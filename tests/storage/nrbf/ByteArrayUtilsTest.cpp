#include "storage/ByteArrayUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "cloud/CloudSavedData.h"
#include "storage/nrbf/NrbfError.h"
#include "storage/nrbf/NrbfTestBytes.h"
#include "storage/nrbf/NrbfWriter.h"

namespace tollavex {
namespace {

// A record with every member type the codec carries, to cover those CloudSavedData lacks.
struct MatchSheet {
    std::optional<std::string> homeTeam;
    std::optional<std::string> awayTeam;
    std::int32_t goals = 0;
    std::int64_t cardId = 0;
    bool foil = false;
    double rating = 0.0;

    friend bool operator==(const MatchSheet&, const MatchSheet&) = default;
};

}  // namespace

template <>
struct NrbfClass<MatchSheet> {
    static constexpr std::string_view className = "MatchSheet";
    static constexpr std::string_view libraryName = "Tollavex.Tests";
    static constexpr auto members = std::tuple{NrbfMember{"homeTeam", &MatchSheet::homeTeam},
                                               NrbfMember{"awayTeam", &MatchSheet::awayTeam},
                                               NrbfMember{"goals", &MatchSheet::goals},
                                               NrbfMember{"cardId", &MatchSheet::cardId},
                                               NrbfMember{"foil", &MatchSheet::foil},
                                               NrbfMember{"rating", &MatchSheet::rating}};
};

namespace {

using test::Bytes;

class ByteArrayUtilsRoundTrip : public ::testing::TestWithParam<CloudSavedData> {};

TEST_P(ByteArrayUtilsRoundTrip, DecodesToTheSameRecord) {
    const CloudSavedData& record = GetParam();
    const std::optional<CloudSavedData> decoded = ByteArrayUtils::ByteArrayToObject<CloudSavedData>(
        ByteArrayUtils::ObjectToByteArray(record));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->lastSaveDeviceName, record.lastSaveDeviceName);
    // Bit for bit, so that -0.0 keeps its sign.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(decoded->lastSaveTimeS),
              std::bit_cast<std::uint64_t>(record.lastSaveTimeS));
}

INSTANTIATE_TEST_SUITE_P(
    ByteArrayUtilsRecords, ByteArrayUtilsRoundTrip,
    ::testing::Values(CloudSavedData{}, CloudSavedData{"Pixel", 63842014231.5},
                      CloudSavedData{"", 6.4e10}, CloudSavedData{"Ærø Phone ñ 📱", -1.5},
                      CloudSavedData{std::string(300, 'x'), -0.0},
                      CloudSavedData{std::string(20000, 'y'), std::numeric_limits<double>::max()},
                      CloudSavedData{std::nullopt, std::numeric_limits<double>::denorm_min()}));

TEST(ByteArrayUtilsLengthPrefix, LongNameTakesATwoByteLengthPrefix) {
    const std::string name(300, 'x');
    const Bytes bytes = ByteArrayUtils::ObjectToByteArray(CloudSavedData{name, 1.0});
    const auto nameStart = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    ASSERT_NE(nameStart, bytes.end());
    ASSERT_GE(nameStart - bytes.begin(), 2);
    // 300 = 0b10'0101100: low seven bits with the continuation bit, then the rest.
    EXPECT_EQ(*(nameStart - 2), 0xAC);
    EXPECT_EQ(*(nameStart - 1), 0x02);
}

TEST(NrbfCodec, RoundTripsEveryMemberType) {
    const MatchSheet sheets[] = {
        {"Rovers", std::nullopt, std::numeric_limits<std::int32_t>::min(),
         std::numeric_limits<std::int64_t>::max(), true, 4.5},
        {std::nullopt, "Wanderers", 7, -1, false, 0.0},
    };
    for (const MatchSheet& sheet : sheets) {
        EXPECT_EQ(
            ByteArrayUtils::ByteArrayToObject<MatchSheet>(ByteArrayUtils::ObjectToByteArray(sheet)),
            sheet);
    }
}

TEST(NrbfCodec, RecordOfOneClassIsATypeErrorForAnother) {
    const Bytes sheet = ByteArrayUtils::ObjectToByteArray(MatchSheet{});
    EXPECT_THROW(ByteArrayUtils::ByteArrayToObject<CloudSavedData>(sheet), NrbfTypeError);
    const Bytes cloud = ByteArrayUtils::ObjectToByteArray(CloudSavedData{});
    EXPECT_THROW(ByteArrayUtils::ByteArrayToObject<MatchSheet>(cloud), NrbfTypeError);
}

TEST(NrbfCodec, BoolByteOtherThanZeroOrOneIsRefused) {
    Bytes bytes = ByteArrayUtils::ObjectToByteArray(MatchSheet{});
    // foil is the byte before the 8-byte rating and the message end.
    bytes[bytes.size() - 10] = 0x02;
    EXPECT_THROW(ByteArrayUtils::ByteArrayToObject<MatchSheet>(bytes), NrbfFormatError);
}

TEST(NrbfCodec, ReferenceToAnEarlierStringSharesIt) {
    // homeTeam inline as object 3, awayTeam as a reference to it.
    Bytes bytes = ByteArrayUtils::ObjectToByteArray(MatchSheet{"Rovers", "Rovers", 1, 2, true, 3});
    const Bytes second = test::Concat({{0x06}, test::Int32Le(4), test::ShortString("Rovers")});
    const auto at = std::search(bytes.begin(), bytes.end(), second.begin(), second.end());
    ASSERT_NE(at, bytes.end());
    const Bytes reference = test::Concat({{0x09}, test::Int32Le(3)});
    bytes.erase(at, at + static_cast<long>(second.size()));
    bytes.insert(at, reference.begin(), reference.end());
    const auto decoded = ByteArrayUtils::ByteArrayToObject<MatchSheet>(bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->awayTeam, "Rovers");
}

TEST(NrbfWriter, RefusesValuesThatDoNotFitTheClass) {
    const NrbfClassDescription description = ByteArrayUtils::DescriptionOf<CloudSavedData>();
    const std::vector<NrbfValue> invalidUtf8{std::optional<std::string>("\xC3\x28"), 1.0};
    const std::vector<NrbfValue> wrongType{std::optional<std::string>("Pixel"), std::int32_t{1}};
    const std::vector<NrbfValue> tooFew{1.0};
    for (const auto* values : {&invalidUtf8, &wrongType, &tooFew}) {
        EXPECT_THROW(WriteNrbfObject(description, *values), std::invalid_argument);
    }
}

}  // namespace
}  // namespace tollavex
