#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "storage/json/JsonError.h"
#include "storage/json/JsonReader.h"

namespace tollavex {
namespace {

using Tree = nlohmann::ordered_json;
using namespace std::string_literals;

bool ReaderAccepts(std::string_view text) {
    try {
        JsonReader reader(text);
        reader.SkipValue();
        reader.Finish();
        return true;
    } catch (const JsonError&) {
        return false;
    }
}

bool TreeAccepts(std::string_view text) {
    try {
        const Tree tree = Tree::parse(text);
        return !tree.is_discarded();
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

struct AcceptanceCase {
    std::string text;
    bool accepted;
};

void ExpectSameAcceptance(const AcceptanceCase& c) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(TreeAccepts(c.text), c.accepted) << "the fixture is wrong";
    EXPECT_EQ(ReaderAccepts(c.text), c.accepted);
}

TEST(JsonReader, AcceptsTheSameDocumentsAsTheTreeParser) {
    const AcceptanceCase cases[] = {
        {R"({"a":[1,-2,3.5e-3,true,false,null,"x",{}],"b":{"c":[]}})", true},
        {" \t\r\n[ 1 , 2 ]\n ", true},
        {"\xEF\xBB\xBF{}", true},               // byte-order mark
        {"{} \0 anything after a NUL"s, true},  // the tree parser stops there
        {"\xEF\xBB\xBF\xEF\xBB\xBF{}", false},
        {"\xEF\xBB{}", false},
        {" \xEF\xBB\xBF{}", false},
        {"", false},
        {"\0{}"s, false},
        {"[1\0]"s, false},
        {"{", false},
        {"{\"a\"}", false},
        {"{\"a\":}", false},
        {"{\"a\":1,}", false},
        {"[1,]", false},
        {"[,1]", false},
        {"{\"a\":1}}", false},
        {"{} x", false},
        {"{'a':1}", false},
        {"{a:1}", false},
        {"[1 2]", false},
        {"[1true]", false},
        {"[tru]", false},
        {"[nul]", false},
        {"[True]", false},
        {"[NaN]", false},
        {"[Infinity]", false},
        {"[1 /* note */]", false},
        {"[\"\x01\"]", false},
        {"[\"unterminated]", false},
        {"[\"\\x\"]", false},
        {"[\"\\u12\"]", false},
        {"[\"\\u12G4\"]", false},
        {"[\"\\ud800\"]", false},
        {"[\"\\ud800\\u0041\"]", false},
        {"[\"\\ud800x\"]", false},
        {"[\"\\udc00\"]", false},
        {"[\"\\ud83d\\ude00\"]", true},
        {"[\"\xC3(\"]", false},
        {"[\"\xED\xA0\x80\"]", false},
        {"[\"\xF0\x9F\x98\x80\"]", true},
        {"[\"\xF0\x9F\x98\"]", false},
        {"[\"\x7F\"]", true},
    };
    for (const AcceptanceCase& c : cases)
        ExpectSameAcceptance(c);
}

TEST(JsonReader, AcceptsTheSameNumbersAsTheTreeParser) {
    const AcceptanceCase cases[] = {
        {"[0]", true},
        {"[-0]", true},
        {"[-0.0]", true},
        {"[0.5e1]", true},
        {"[1E+2]", true},
        {"[1e-2]", true},
        {"[01]", false},
        {"[-01]", false},
        {"[1.]", false},
        {"[.5]", false},
        {"[-]", false},
        {"[+1]", false},
        {"[1e]", false},
        {"[1e+]", false},
        {"[1.e5]", false},
        {"[0x10]", false},
        {"[1e308]", true},
        {"[1e309]", false},
        {"[-1e309]", false},
        {"[1e-400]", true},
        {"[" + std::string(400, '9') + "]", false},
        {"[0." + std::string(400, '0') + "1]", true},
        {"[1e99999999999999999999]", false},
        {"[1e-99999999999999999999]", true},
        {"[0e99999999999999999999]", true},
        {"[1.7976931348623158e308]", true},
        {"[1.7976931348623159e308]", false},
    };
    for (const AcceptanceCase& c : cases)
        ExpectSameAcceptance(c);
}

// Unknown values are skipped without recursion: the tree parser takes any depth, and so must
// the reader, without running out of stack.
TEST(JsonReader, SkipsDeepNestingLikeTheTreeParser) {
    constexpr int kDepth = 100000;
    const std::string arrays = std::string(kDepth, '[') + std::string(kDepth, ']');
    std::string objects;
    for (int i = 0; i < kDepth; ++i)
        objects += R"({"k":)";
    objects += "1" + std::string(kDepth, '}');
    for (const AcceptanceCase& c : {AcceptanceCase{arrays, true}, AcceptanceCase{objects, true},
                                    AcceptanceCase{arrays.substr(0, arrays.size() - 1), false},
                                    AcceptanceCase{std::string(kDepth, '['), false}}) {
        ASSERT_EQ(TreeAccepts(c.text), c.accepted);
        EXPECT_EQ(ReaderAccepts(c.text), c.accepted);
    }
}

TEST(JsonReader, NumbersTakeTheTreeParsersKindAndValue) {
    const char* const cases[] = {
        "0",
        "-0",
        "7",
        "-7",
        "18446744073709551615",
        "18446744073709551616",
        "-9223372036854775808",
        "-9223372036854775809",
        "9223372036854775808",
        "6.0",
        "-0.0",
        "1e2",
        "0.1",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "1e-400",
        "-1e-400",
        "123456789012345678901234567890",
        "1.7976931348623157e308",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const Tree tree = Tree::parse(text);
        JsonReader reader(text);
        const JsonNumber number = reader.ReadNumber();
        reader.Finish();
        EXPECT_EQ(number.text, text);
        switch (number.kind) {
            case JsonNumber::Kind::Unsigned:
                ASSERT_TRUE(tree.is_number_unsigned());
                EXPECT_EQ(number.unsignedValue, tree.get<uint64_t>());
                break;
            case JsonNumber::Kind::Signed:
                ASSERT_TRUE(tree.is_number_integer() && !tree.is_number_unsigned());
                EXPECT_EQ(number.signedValue, tree.get<int64_t>());
                break;
            case JsonNumber::Kind::Float: {
                ASSERT_TRUE(tree.is_number_float());
                const double expected = tree.get<double>();
                EXPECT_EQ(std::memcmp(&number.floatValue, &expected, sizeof expected), 0)
                    << number.floatValue << " vs " << expected;
                break;
            }
        }
    }
}

TEST(JsonReader, StringsUnescapeLikeTheTreeParser) {
    const char* const cases[] = {
        R"("")",
        R"("plain")",
        R"("\"\\\/\b\f\n\r\t")",
        R"("caf\u00e9 \u00E9 \u4e2d \ud83d\ude00 \uD83D\uDE00")",
        R"("nul \u0000 inside")",
        R"("before \n and after a long plain run of text")",
        "\"Joaquín Müller-Sørensen ⚽\"",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        JsonReader reader(text);
        EXPECT_EQ(reader.ReadString(), Tree::parse(text).get<std::string>());
    }
}

}  // namespace
}  // namespace tollavex
