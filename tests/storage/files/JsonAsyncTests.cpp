#include <gtest/gtest.h>

#include <string>

#include "storage/JsonAsync.h"
#include "storage/files/StorageTestSupport.h"

namespace tollavex::storage_test {
namespace {

class JsonAsyncTest : public StorageTest {};

const TestCard kCard{.id = 7, .name = "Zoë 😀", .ratings = {99, 87}};

TEST_F(JsonAsyncTest, ToJsonIndentsByTwoSpacesOrWritesOneLine) {
    std::optional<std::string> calledWith;
    auto pretty = JsonAsync::ToJson(
        kCard, [&](const std::string& json) { calledWith = json; }, true);
    Finish(pretty);
    const std::string expected =
        "{\n  \"id\": 7,\n  \"name\": \"Zoë 😀\",\n  \"ratings\": [\n    99,\n    87\n  ]\n}";
    EXPECT_EQ(pretty.Result(), expected);
    EXPECT_EQ(calledWith, expected);

    auto compact = JsonAsync::ToJson(kCard, {}, false);
    Finish(compact);
    EXPECT_EQ(compact.Result(), R"({"id":7,"name":"Zoë 😀","ratings":[99,87]})");
}

TEST_F(JsonAsyncTest, TextThatIsNotUtf8IsWrittenAndReadWithReplacements) {
    // A broken text must not lose the save of everything else, nor the next load.
    const TestCard broken{.id = 1, .name = std::string("Lu\xC3\x28"), .ratings = {}};
    auto write = JsonAsync::ToJson(broken, {}, true);
    Finish(write);
    ASSERT_FALSE(write.IsFaulted());
    EXPECT_NE(write.Result().find("Lu\xEF\xBF\xBD("), std::string::npos);

    auto read = JsonAsync::FromJson<TestCard>("{\"id\":2,\"name\":\"Ol\xE9\",\"ratings\":[]}");
    Finish(read);
    ASSERT_TRUE(read.Result());
    EXPECT_EQ(read.Result()->name, "Ol\xEF\xBF\xBD");
}

TEST_F(JsonAsyncTest, AbsentEmptyOrBlankTextDecodesToNone) {
    const std::optional<std::string> cases[] = {std::nullopt, "", " \t\r\n ", "\xEF\xBB\xBF  "};
    for (const auto& text : cases) {
        bool called = false;
        std::optional<TestCard> calledWith = kCard;
        auto task = JsonAsync::FromJson<TestCard>(text, [&](const auto& card) {
            called = true;
            calledWith = card;
        });
        Finish(task);
        EXPECT_EQ(task.Result(), std::nullopt) << text.value_or("(absent)");
        EXPECT_TRUE(called);
        EXPECT_EQ(calledWith, std::nullopt);
    }
}

// The compact JSON of kCard in another encoding, with its byte-order mark.
std::string Encoded(const std::u32string& text, std::string_view mark, int width, bool bigEndian) {
    std::string out(mark);
    auto put = [&](uint32_t unit) {
        for (int i = 0; i < width; ++i) {
            const int shift = 8 * (bigEndian ? width - 1 - i : i);
            out.push_back(static_cast<char>((unit >> shift) & 0xFF));
        }
    };
    for (const char32_t c : text) {
        if (width == 2 && c >= 0x10000) {
            put(0xD800 + ((c - 0x10000) >> 10));
            put(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            put(c);
        }
    }
    return out;
}

TEST_F(JsonAsyncTest, FromJsonReadsEveryByteOrderMarkedEncoding) {
    using namespace std::string_view_literals;
    const std::u32string json = U"{\"id\":7,\"name\":\"Zoë 😀\",\"ratings\":[99,87]}";
    const struct {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"UTF-8 with mark",
         "\xEF\xBB\xBF" + std::string(R"({"id":7,"name":"Zoë 😀","ratings":[99,87]})")},
        {"UTF-16 LE", Encoded(json, "\xFF\xFE"sv, 2, false)},
        {"UTF-16 BE", Encoded(json, "\xFE\xFF"sv, 2, true)},
        {"UTF-32 LE", Encoded(json, "\xFF\xFE\0\0"sv, 4, false)},
        {"UTF-32 BE", Encoded(json, "\0\0\xFE\xFF"sv, 4, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto task = JsonAsync::FromJson<TestCard>(c.bytes);
        Finish(task);
        EXPECT_EQ(task.Result(), kCard);
    }
}

TEST(JsonAsyncToUtf8, ReplacesIllFormedUnitsInsteadOfDroppingThem) {
    using namespace std::string_view_literals;
    // A lone high surrogate, then an odd last byte.
    EXPECT_EQ(JsonAsync::ToUtf8("\xFF\xFE\x00\xD8\x41\x00\x42"sv),
              "\xEF\xBF\xBD"
              "A"
              "\xEF\xBF\xBD");
    // A value past U+10FFFF.
    EXPECT_EQ(JsonAsync::ToUtf8("\0\0\xFE\xFF\x00\x11\x00\x00"sv), "\xEF\xBF\xBD");
}

TEST_F(JsonAsyncTest, DamagedOrWronglyTypedTextFailsWithoutCallingBack) {
    for (const char* text : {R"({"id":7,"name":)", R"({"id":"seven","name":null,"ratings":[]})"}) {
        bool called = false;
        auto task =
            JsonAsync::FromJson<TestCard>(std::string(text), [&](const auto&) { called = true; });
        Finish(task);
        EXPECT_TRUE(task.IsFaulted()) << text;
        EXPECT_FALSE(called);
    }
}

}  // namespace
}  // namespace tollavex::storage_test
