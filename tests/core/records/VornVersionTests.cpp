#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/records/VornVersion.h"

namespace tollavex {
namespace {

TEST(RecordsVornVersion, EachEditionIsFoundByItsLabelAndPrintsItsName) {
    struct Case {
        VornVersion version;
        const char* label;
        const char* printed;
    };
    const Case cases[] = {
        {VornVersion::VORN_22, "VORN 22", "VORN_22"},
        {VornVersion::VORN_23, "VORN 23", "VORN_23"},
        {VornVersion::RELL_24, "RELL 24", "RELL_24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(EnumUtils::GetEnumValueFromDescription<VornVersion>(c.label), c.version);
        EXPECT_EQ(EnumUtils::GetDescriptionFromEnumValue(c.version), c.label);
        std::ostringstream printed;
        printed << c.version;
        EXPECT_EQ(printed.str(), c.printed);
    }
}

// The value is the edition number read before the point of a table's version column.
TEST(RecordsVornVersion, ValuesAreTheEditionNumbers) {
    EXPECT_EQ(EnumUtils::GetValues<VornVersion>(),
              (std::vector{static_cast<VornVersion>(22), static_cast<VornVersion>(23),
                           static_cast<VornVersion>(24)}));
    EXPECT_EQ(EnumUtils::GetAllEnumDescriptions<VornVersion>(),
              (std::vector<std::string>{"VORN 22", "VORN 23", "RELL 24"}));
}

}  // namespace
}  // namespace tollavex
