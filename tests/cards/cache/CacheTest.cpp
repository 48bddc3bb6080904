#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cards/cache/Cache.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {
namespace {

class CacheTest : public ::testing::Test {
  protected:
    Engine engine;
    Cache& cache = engine.Scenes().GetKeptScene().CreateObject("Cache").AddComponent<Cache>();

    static Cache::Object Value(int number) { return std::make_shared<int>(number); }
    static int ValueOf(const Cache::Object& object) {
        return object ? *std::static_pointer_cast<int>(object) : -1;
    }

    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& item : cache.Items())
            ids.push_back(item.Element1());
        return ids;
    }
};

TEST_F(CacheTest, BeyondCountTheOldestGoes) {
    for (int i = 0; i < Cache::DEFAULT_COUNT + 1; ++i)
        cache.Add("id" + std::to_string(i), Value(i));
    ASSERT_EQ(cache.Items().size(), static_cast<size_t>(Cache::DEFAULT_COUNT));
    EXPECT_EQ(cache.Get("id0"), nullptr);
    EXPECT_EQ(ValueOf(cache.Get("id1")), 1);
    EXPECT_EQ(ValueOf(cache.Get("id20")), 20);
}

TEST_F(CacheTest, AddingAnExistingIdMovesItLastWithTheNewValue) {
    cache.Add("a", Value(1));
    cache.Add("b", Value(2));
    cache.Add("a", Value(3));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(ValueOf(cache.Get("a")), 3);

    // A moved id is now the newest, so it outlives the others when the cache overflows.
    cache.count = 2;
    cache.Add("c", Value(4));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(CacheTest, RemoveByIdOrByThatVeryPair) {
    const auto kept = Value(1);
    cache.Add(Cache::Item("a", kept));
    cache.Add("b", Value(2));
    cache.Remove(Cache::Item("a", Value(1)));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"a", "b"}))
        << "an equal-looking object is another object";
    cache.Remove(Cache::Item("a", kept));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"b"}));
    cache.Remove("missing");
    cache.Remove("b");
    EXPECT_TRUE(cache.Items().empty());
    EXPECT_EQ(cache.Get("b"), nullptr);
}

}  // namespace
}  // namespace tollavex
