#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "storage/json/JsonWriter.h"

namespace tollavex {
namespace {

using Tree = nlohmann::ordered_json;

// Drives the writer through a tree, so each case can be compared with the tree's own dump.
void WriteTree(JsonWriter& writer, const Tree& tree) {
    if (tree.is_object()) {
        writer.BeginObject();
        for (const auto& [key, value] : tree.items()) {
            writer.Key(key);
            WriteTree(writer, value);
        }
        writer.EndObject();
    } else if (tree.is_array()) {
        writer.BeginArray();
        for (const Tree& element : tree)
            WriteTree(writer, element);
        writer.EndArray();
    } else if (tree.is_string()) {
        writer.String(tree.get_ref<const std::string&>());
    } else if (tree.is_number_float()) {
        writer.Float(tree.get<double>());
    } else if (tree.is_number()) {
        writer.Integer(tree.get<int64_t>());
    } else {
        writer.Null();
    }
}

std::string Written(const Tree& tree, bool pretty) {
    JsonWriter writer(pretty);
    WriteTree(writer, tree);
    return std::move(writer).TakeText();
}

void ExpectSameAsTreeDump(const Tree& tree) {
    EXPECT_EQ(Written(tree, true), tree.dump(2));
    EXPECT_EQ(Written(tree, false), tree.dump());
}

TEST(JsonWriter, LaysOutNestedAndEmptyContainersLikeTheTreeDump) {
    const char* const cases[] = {
        R"({})",
        R"([])",
        R"({"a":{},"b":[],"c":[[]],"d":[{}],"e":null})",
        R"([1,[2,[3,[]]],{"x":{"y":{"z":[]}}}])",
        R"({"list":[{"id":1,"name":"A"},{"id":2,"name":null}],"n":-7})",
        R"("top-level text")",
        R"(0)",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        ExpectSameAsTreeDump(Tree::parse(text));
    }
}

TEST(JsonWriter, IntegersAtTheLimits) {
    ExpectSameAsTreeDump(Tree::array(
        {0, -1, 1, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}));
}

// The tree dump's digits are not always the shortest ones (std::to_chars would print
// -8.48162069870304e+18 and 1.3164367751946822e+15 for the last two values).
TEST(JsonWriter, FloatsMatchTheTreeDumpDigitForDigit) {
    const double cases[] = {
        0.0,
        -0.0,
        1.0,
        -1.0,
        0.1,
        5.0,
        6.4e10,
        1e14,
        1e15,
        1e16,
        1e20,
        1e-4,
        1e-5,
        1e-7,
        123456789012345678.0,
        63842014231.123456,
        1e300,
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(),
        -8.4816206987030405e+18,
        1316436775194682.2,
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
    };
    for (double value : cases) {
        SCOPED_TRACE(value);
        ExpectSameAsTreeDump(Tree(value));
    }
}

TEST(JsonWriter, FloatsFromRandomBitPatternsMatchTheTreeDump) {
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = random();
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        JsonWriter writer(false);
        writer.Float(value);
        ASSERT_EQ(std::move(writer).TakeText(), Tree(value).dump()) << bits;
    }
}

TEST(JsonWriter, EscapesEveryAsciiByteLikeTheTreeDump) {
    for (int byte = 0; byte < 0x80; ++byte) {
        SCOPED_TRACE(byte);
        const std::string text = "a" + std::string(1, static_cast<char>(byte)) + "z";
        ExpectSameAsTreeDump(Tree(text));
    }
    ExpectSameAsTreeDump(Tree("Joaquín Müller-Sørensen 李 ⚽ 🇫🇷 \"\\/\x7F"));
    ExpectSameAsTreeDump(Tree::object({{"ke\"y\n", 1}}));
}

TEST(JsonWriter, TextThatIsNotUtf8IsWrittenWithReplacementsLikeTheTreeDump) {
    const char* const cases[] = {
        "\x80",              // continuation byte alone
        "ab\xC3",            // cut short at the end
        "\xC3(",             // second byte not a continuation
        "\xC0\xAF",          // overlong
        "\xE0\x80\xAF",      // overlong, three bytes
        "\xED\xA0\x80",      // surrogate
        "\xF4\x90\x80\x80",  // past U+10FFFF
        "\xF8\x88\x80\x80\x80",
        "\xFF",
        "ok \xE2\x82 then\n\xF0\x9F\x98",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        JsonWriter writer(true);
        writer.String(text);
        EXPECT_GE(writer.ReplacedTexts(), 1u);
        EXPECT_EQ(std::move(writer).TakeText(),
                  Tree(text).dump(2, ' ', false, Tree::error_handler_t::replace));
    }
}

}  // namespace
}  // namespace tollavex
