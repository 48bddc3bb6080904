#include "core/singleton/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {
namespace {

class Counter : public Component {};
class OtherCounter : public Component {};
class NeverRegistered : public Component {};

class SingletonTest : public ::testing::Test {
  protected:
    void SetUp() override { Singleton::Clear(); }
    void TearDown() override { Singleton::Clear(); }

    template <typename T>
    T& Make(const std::string& name) {
        return engine.Scenes().GetKeptScene().CreateObject(name).AddComponent<T>();
    }

    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
};

TEST_F(SingletonTest, AddNeverReplacesALiveEntry) {
    auto& first = Make<Counter>("first");
    auto& second = Make<Counter>("second");

    EXPECT_TRUE(Singleton::Add("counter", first));
    EXPECT_FALSE(Singleton::Add("counter", second));
    EXPECT_EQ(Singleton::Get<Counter>("counter"), &first);
    EXPECT_EQ(Singleton::GetAll<Counter>(), std::vector<Counter*>{&first});

    Singleton::Remove("counter");
    Singleton::Remove("counter");
    EXPECT_EQ(Singleton::Get<Counter>("counter"), nullptr);
    EXPECT_TRUE(Singleton::Add("counter", second));
    EXPECT_EQ(Singleton::Get<Counter>("counter"), &second);
}

TEST_F(SingletonTest, TypeLookupsFollowRegistrationOrderNotKeys) {
    auto& other = Make<OtherCounter>("other");
    auto& early = Make<Counter>("early");
    auto& late = Make<Counter>("late");
    ASSERT_TRUE(Singleton::Add("m", other));
    ASSERT_TRUE(Singleton::Add("z", early));
    ASSERT_TRUE(Singleton::Add("a", late));

    EXPECT_EQ(Singleton::GetFirst<Counter>(), &early);
    EXPECT_EQ(Singleton::GetAll<Counter>(), (std::vector<Counter*>{&early, &late}));
    EXPECT_EQ(Singleton::GetFirst<OtherCounter>(), &other);
    EXPECT_EQ(Singleton::GetAll<Component>().size(), 3u);

    Singleton::Remove("z");
    EXPECT_EQ(Singleton::GetFirst<Counter>(), &late);
}

TEST_F(SingletonTest, MissingEntriesReadAsNone) {
    ASSERT_TRUE(Singleton::Add("counter", Make<Counter>("counter")));
    EXPECT_EQ(Singleton::Get<Counter>("unknown"), nullptr);
    EXPECT_EQ(Singleton::GetFirst<NeverRegistered>(), nullptr);
    EXPECT_TRUE(Singleton::GetAll<NeverRegistered>().empty());
    EXPECT_FALSE(Singleton::Add("none", WeakRef<Component>()));
    EXPECT_EQ(Singleton::Get<Component>("none"), nullptr);
}

TEST_F(SingletonTest, GetOfAnotherTypeIsATypeError) {
    ASSERT_TRUE(Singleton::Add("counter", Make<Counter>("counter")));
    EXPECT_THROW(Singleton::Get<OtherCounter>("counter"), std::bad_cast);
    try {
        Singleton::Get<OtherCounter>("counter");
        ADD_FAILURE() << "no type error";
    } catch (const SingletonTypeError& error) {
        EXPECT_STREQ(error.what(), "Singleton 'counter' holds a Counter, not a OtherCounter");
    }
}

TEST_F(SingletonTest, DestroyedObjectReadsAsNoneAndFreesItsKey) {
    auto& gone = Make<Counter>("gone");
    auto& next = Make<Counter>("next");
    ASSERT_TRUE(Singleton::Add("counter", gone));

    engine.Destroy(gone.GetSceneObject());
    engine.Step();

    EXPECT_EQ(Singleton::Get<Counter>("counter"), nullptr);
    EXPECT_EQ(Singleton::GetFirst<Counter>(), nullptr);
    EXPECT_TRUE(Singleton::Add("counter", next));
    EXPECT_EQ(Singleton::Get<Counter>("counter"), &next);
}

TEST_F(SingletonTest, OtherThreadsReadWhileTheMainThreadRegisters) {
    auto& steady = Make<Counter>("steady");
    auto& coming = Make<Counter>("coming");
    ASSERT_TRUE(Singleton::Add("steady", steady));

    std::atomic<bool> stop{false};
    std::atomic<int> wrongReads{0};
    std::thread reader([&] {
        while (!stop.load()) {
            if (Singleton::Get<Counter>("steady") != &steady)
                ++wrongReads;
            if (Singleton::GetFirst<Counter>() != &steady)
                ++wrongReads;
            for (Counter* c : Singleton::GetAll<Counter>())
                if (c != &steady && c != &coming)
                    ++wrongReads;
        }
    });
    // Many keys so the registry's storage grows and moves under the reader.
    for (int round = 0; round < 200; ++round) {
        for (int i = 0; i < 20; ++i)
            Singleton::Add("coming" + std::to_string(i), coming);
        for (int i = 0; i < 20; ++i)
            Singleton::Remove("coming" + std::to_string(i));
    }
    stop = true;
    reader.join();
    EXPECT_EQ(wrongReads.load(), 0);
}

TEST(SingletonTypeNameTest, StripsNamespacesAndTemplateArguments) {
    struct Case {
        const char* demangled;
        const char* bare;
    };
    const Case cases[] = {
        {"tollavex::DataController", "DataController"},
        {"Plain", "Plain"},
        {"tollavex::(anonymous namespace)::Counter", "Counter"},
        {"tollavex::Box<std::map<int, std::string>, 3>", "Box"},
        {"tollavex::Outer<a::b>::Inner", "Inner"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripTypeName(c.demangled), c.bare) << c.demangled;
}

TEST(SingletonTypeNameTest, DemanglesTheRuntimeType) {
    EXPECT_EQ(BareTypeName(typeid(Counter)), "Counter");
}

}  // namespace
}  // namespace tollavex
