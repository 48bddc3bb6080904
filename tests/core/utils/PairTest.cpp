#include "core/utils/Pair.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tollavex {
namespace {

TEST(PairTest, DefaultConstructorGivesDefaults) {
    Pair<std::string, std::int64_t> pair;
    EXPECT_EQ(pair.element1, "");
    EXPECT_EQ(pair.element2, 0);
}

TEST(PairTest, AccessorsReadAndWriteTheFields) {
    Pair<std::string, std::int64_t> pair("board", 12);
    EXPECT_EQ(pair.Element1(), "board");
    EXPECT_EQ(pair.Element2(), 12);
    pair.SetElement1("other");
    pair.SetElement2(99);
    EXPECT_EQ(pair.element1, "other");
    EXPECT_EQ(pair.element2, 99);
    pair.Element2() = 5;
    EXPECT_EQ(pair.element2, 5);
}

TEST(PairTest, Equality) {
    EXPECT_EQ((Pair<int, int>(1, 2)), (Pair<int, int>(1, 2)));
    EXPECT_NE((Pair<int, int>(1, 2)), (Pair<int, int>(2, 1)));
}

TEST(PairTest, WritesElement1ThenElement2) {
    const nlohmann::ordered_json json = Pair<std::string, std::int64_t>("lb_best", 4200000000LL);
    EXPECT_EQ(json.dump(), R"({"Element1":"lb_best","Element2":4200000000})");
}

TEST(PairTest, ReadsBackAndKeepsDefaultsForMissingKeys) {
    auto full = nlohmann::ordered_json::parse(R"({"Element2":7,"Element1":"x","Extra":true})");
    EXPECT_EQ((full.get<Pair<std::string, std::int64_t>>()),
              (Pair<std::string, std::int64_t>("x", 7)));

    Pair<std::string, std::int64_t> pair("kept", 3);
    nlohmann::ordered_json::parse(R"({"Element2":8})").get_to(pair);
    EXPECT_EQ(pair, (Pair<std::string, std::int64_t>("kept", 8)));
}

TEST(PairTest, NonObjectIsATypeError) {
    EXPECT_THROW((nlohmann::json::parse("[1,2]").get<Pair<int, int>>()),
                 nlohmann::json::type_error);
    EXPECT_THROW((nlohmann::json::parse(R"({"Element1":"no"})").get<Pair<int, int>>()),
                 nlohmann::json::type_error);
}

TEST(PairTest, NestsInsideContainers) {
    std::vector<Pair<std::string, std::int64_t>> scores{{"a", 1}, {"b", 2}};
    const nlohmann::ordered_json json = scores;
    EXPECT_EQ(json.dump(), R"([{"Element1":"a","Element2":1},{"Element1":"b","Element2":2}])");
    EXPECT_EQ(json.get<decltype(scores)>(), scores);
}

}  // namespace
}  // namespace tollavex
