#include "storage/nrbf/NrbfUtf8.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tollavex {
namespace {

struct Utf8Case {
    std::string_view text;
    bool wellFormed;
};

class NrbfUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(NrbfUtf8, TellsWellFormedFromBroken) {
    EXPECT_EQ(IsWellFormedUtf8(GetParam().text), GetParam().wellFormed);
}

INSTANTIATE_TEST_SUITE_P(
    NrbfTexts, NrbfUtf8,
    ::testing::Values(Utf8Case{"", true}, Utf8Case{"Pixel", true}, Utf8Case{"Ærø ñ", true},
                      Utf8Case{"\xE2\x82\xAC", true},          // euro sign
                      Utf8Case{"\xF4\x8F\xBF\xBF", true},      // U+10FFFF
                      Utf8Case{"\x80", false},                 // lone continuation
                      Utf8Case{"\xC3", false},                 // cut short
                      Utf8Case{"\xC3\x28", false},             // bad continuation
                      Utf8Case{"\xC0\xAF", false},             // overlong '/'
                      Utf8Case{"\xE0\x80\xAF", false},         // overlong, three bytes
                      Utf8Case{"\xED\xA0\x80", false},         // surrogate
                      Utf8Case{"\xF4\x90\x80\x80", false},     // past U+10FFFF
                      Utf8Case{"\xF8\x88\x80\x80\x80", false}  // five-byte form
                      ));

}  // namespace
}  // namespace tollavex
