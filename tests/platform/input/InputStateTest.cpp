#include "platform/input/InputState.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {
namespace {

// What one frame showed of the pointer and keyboard.
struct FrameView {
    bool pressed = false;
    bool held = false;
    bool released = false;
    Vector2 position{};
    Vector2 scroll{};
    std::string text;
    std::vector<KeyboardInput> keyboard;
};

FrameView ViewOf(const InputState& input) {
    return {input.IsPointerPressedThisFrame(),  input.IsPointerHeld(),
            input.IsPointerReleasedThisFrame(), input.GetPointerPosition(),
            input.GetScrollDeltaThisFrame(),    input.GetTextThisFrame(),
            input.GetKeyboardInputThisFrame()};
}

class InputStateTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60}};
    InputState input{engine};

    std::vector<FrameView> RunFrames(int count) {
        std::vector<FrameView> frames;
        for (int i = 0; i < count; ++i) {
            engine.Step();
            frames.push_back(ViewOf(input));
        }
        return frames;
    }
};

// Injects a tap from Update, the way a script or a button test does mid-frame.
class TapInjector : public Component {
  public:
    std::vector<FrameView>* seen = nullptr;
    uint64_t injectedAt = 0;

  protected:
    void Update() override {
        auto& input = *InputState::Find(GetEngine());
        seen->push_back(ViewOf(input));
        if (GetEngine().Time().frameCount == 2) {
            input.InjectPointerDown({10, 20});
            input.InjectPointerUp({10, 20});
            injectedAt = GetEngine().Time().frameCount;
        }
    }
};

TEST_F(InputStateTest, PressAndReleaseInjectedTogetherAreSeenInTwoConsecutiveFrames) {
    std::vector<FrameView> seen;
    auto& injector =
        engine.Scenes().GetKeptScene().CreateObject("Injector").AddComponent<TapInjector>();
    injector.seen = &seen;
    engine.RunFrames(8);

    ASSERT_EQ(seen.size(), 8u);
    int presses = 0, releases = 0;
    for (size_t frame = 0; frame < seen.size(); ++frame) {
        presses += seen[frame].pressed;
        releases += seen[frame].released;
        EXPECT_FALSE(seen[frame].pressed && seen[frame].released) << "frame " << frame + 1;
    }
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    // Injected during frame 2: the next frame is the press frame, the one after the release.
    const FrameView& press = seen[injector.injectedAt];
    const FrameView& release = seen[injector.injectedAt + 1];
    EXPECT_TRUE(press.pressed && press.held);
    EXPECT_TRUE(release.released && !release.held);
    EXPECT_EQ(press.position, (Vector2{10, 20}));
    EXPECT_FALSE(seen[injector.injectedAt + 2].held);
}

TEST_F(InputStateTest, PinchesOfAFrameMultiplyAndNonsenseFactorsAreDropped) {
    input.InjectPinch(1.5f);
    input.InjectPinch(2);
    input.InjectPinch(0);
    input.InjectPinch(-1);
    input.InjectPinch(std::numeric_limits<float>::infinity());
    engine.Step();
    EXPECT_FLOAT_EQ(input.GetPinchScaleThisFrame(), 3);
    engine.Step();
    EXPECT_FLOAT_EQ(input.GetPinchScaleThisFrame(), 1);
}

TEST_F(InputStateTest, BurstsOfPointerEventsKeepEveryChangeAndItsPosition) {
    // Two taps, a drag and some wheel turns, all injected before one frame.
    input.InjectPointerMove({1, 1});
    input.InjectScroll({0, 1});
    input.InjectScroll({0.5f, 2});
    input.InjectPointerDown({2, 2});
    input.InjectPointerUp({3, 3});
    input.InjectPointerDown({4, 4});
    input.InjectScroll({0, -1});
    input.InjectPointerMove({5, 5});
    input.InjectPointerMove({6, 6});
    input.InjectPointerUp({7, 7});
    const auto frames = RunFrames(5);

    struct Expected {
        bool pressed, held, released;
        Vector2 position, scroll;
    };
    const Expected expected[] = {
        {true, true, false, {2, 2}, {0.5f, 3}},  // the move and wheel before the press land with it
        {false, false, true, {3, 3}, {}},        // the release
        {true, true, false, {4, 4}, {}},        // what follows a press waits: it keeps its position
        {false, false, true, {7, 7}, {0, -1}},  // wheel, moves, then the release
        {false, false, false, {7, 7}, {}},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_EQ(frames[i].pressed, expected[i].pressed);
        EXPECT_EQ(frames[i].held, expected[i].held);
        EXPECT_EQ(frames[i].released, expected[i].released);
        EXPECT_EQ(frames[i].position, expected[i].position);
        EXPECT_EQ(frames[i].scroll, expected[i].scroll);
    }
    EXPECT_FALSE(input.HasPendingEvents());
}

TEST_F(InputStateTest, StrayReleasesAndRepeatedPressesOnlyMoveThePointer) {
    input.InjectPointerUp({5, 5});
    input.InjectPointerDown({6, 6});
    input.InjectPointerDown({7, 7});
    const auto frames = RunFrames(3);
    EXPECT_TRUE(frames[0].pressed);
    EXPECT_EQ(frames[0].position, (Vector2{6, 6}));
    EXPECT_FALSE(frames[1].pressed || frames[1].released);
    EXPECT_TRUE(frames[1].held);
    EXPECT_EQ(frames[1].position, (Vector2{7, 7}));
}

TEST_F(InputStateTest, TypingWaitsBehindTheTapBeforeIt) {
    // A tap selects a field, then the text goes into it: the text must not reach the press
    // frame, before the field was selected.
    input.InjectPointerDown({1, 1});
    input.InjectPointerUp({1, 1});
    input.InjectText("ab");
    input.InjectKey(InputKey::Backspace);
    input.InjectText("c");
    input.InjectKey(KeyPress{InputKey::Left, true});
    const auto frames = RunFrames(3);

    EXPECT_TRUE(frames[0].keyboard.empty());
    ASSERT_TRUE(frames[1].released);
    const std::vector<KeyboardInput> expected{std::string("ab"),
                                              KeyPress{InputKey::Backspace, false},
                                              std::string("c"), KeyPress{InputKey::Left, true}};
    EXPECT_EQ(frames[1].keyboard, expected);
    EXPECT_EQ(frames[1].text, "abc");
    EXPECT_TRUE(frames[2].keyboard.empty());
    EXPECT_TRUE(frames[2].text.empty());
}

TEST_F(InputStateTest, KeysPressedThisFrameAreReported) {
    input.InjectKey(InputKey::Enter);
    engine.Step();
    EXPECT_TRUE(input.WasKeyPressedThisFrame(InputKey::Enter));
    EXPECT_FALSE(input.WasKeyPressedThisFrame(InputKey::Escape));
    engine.Step();
    EXPECT_FALSE(input.WasKeyPressedThisFrame(InputKey::Enter));
}

TEST_F(InputStateTest, TextThatIsNotUtf8IsDroppedAndTheRestKept) {
    const char* invalid[] = {
        "\x80",              // a lone continuation byte
        "\xC0\xAF",          // an overlong '/'
        "\xED\xA0\x80",      // a surrogate
        "\xE2\x82",          // cut short
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "ok\xFF",
    };
    LogCapture log;
    for (const char* text : invalid)
        input.InjectText(text);
    input.InjectText("é€⚽\xF0\x9F\x98\x80");
    engine.Step();
    EXPECT_EQ(input.GetTextThisFrame(), "é€⚽\xF0\x9F\x98\x80");
    EXPECT_EQ(log.Count(LogLevel::Warning), std::size(invalid));
}

TEST(InputStateServiceTest, AttachesToItsEngineUntilDestroyed) {
    Engine engine;
    {
        InputState input(engine);
        EXPECT_EQ(InputState::Find(engine), &input);
        input.InjectPointerDown({1, 1});
    }
    EXPECT_EQ(InputState::Find(engine), nullptr);
    engine.Step();  // the hook is gone with it
}

}  // namespace
}  // namespace tollavex
