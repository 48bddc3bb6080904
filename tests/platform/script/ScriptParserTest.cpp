#include "platform/script/ScriptParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tollavex {
namespace {

TEST(ScriptParserTest, ReadsEveryKindOfStep) {
    const auto result = ScriptParser::Parse(R"([
        {"tap": "MainScene/Menu/Start"},
        {"tapText": "Start"},
        {"type": "Zoë"},
        {"key": "shift+home"},
        {"waitFrames": 3},
        {"waitSeconds": 0.25},
        {"waitUntilActive": "MainScene/Board", "timeoutSeconds": 2},
        {"waitUntilInactive": "MainScene/Board"},
        {"focus": false},
        {"screenshot": "out/board.png"},
        {"drag": "MainScene/Card/Photo", "by": [40, -25.5]},
        {"scroll": "MainScene/Card/Photo", "notches": -2}
    ])");
    ASSERT_TRUE(result.script) << result.error;
    const auto& steps = result.script->steps;
    ASSERT_EQ(steps.size(), 12u);
    EXPECT_EQ(std::get<TapStep>(steps[0].action).path, "MainScene/Menu/Start");
    EXPECT_EQ(std::get<TapTextStep>(steps[1].action).text, "Start");
    EXPECT_EQ(std::get<TypeStep>(steps[2].action).text, "Zoë");
    EXPECT_EQ(std::get<KeyStep>(steps[3].action).press, (KeyPress{InputKey::Home, true}));
    EXPECT_EQ(std::get<WaitFramesStep>(steps[4].action).frames, 3);
    EXPECT_DOUBLE_EQ(std::get<WaitSecondsStep>(steps[5].action).seconds, 0.25);
    EXPECT_DOUBLE_EQ(std::get<WaitUntilActiveStep>(steps[6].action).timeoutSeconds, 2);
    EXPECT_TRUE(std::get<WaitUntilActiveStep>(steps[6].action).active);
    EXPECT_DOUBLE_EQ(std::get<WaitUntilActiveStep>(steps[7].action).timeoutSeconds,
                     ScriptParser::DEFAULT_TIMEOUT_SECONDS);
    EXPECT_FALSE(std::get<WaitUntilActiveStep>(steps[7].action).active);
    EXPECT_FALSE(std::get<FocusStep>(steps[8].action).hasFocus);
    EXPECT_EQ(std::get<ScreenshotStep>(steps[9].action).file, "out/board.png");
    EXPECT_EQ(std::get<DragStep>(steps[10].action).path, "MainScene/Card/Photo");
    EXPECT_EQ(std::get<DragStep>(steps[10].action).by, (Vector2{40, -25.5f}));
    EXPECT_FLOAT_EQ(std::get<ScrollStep>(steps[11].action).notches, -2);
    EXPECT_EQ(steps[0].source, R"({"tap":"MainScene/Menu/Start"})");
    EXPECT_EQ(DescribeStep(*result.script, 4), R"(step 5 of 12 {"waitFrames":3})");
}

TEST(ScriptParserTest, RejectsMalformedScriptsNamingTheStep) {
    struct Case {
        std::string json;
        std::vector<std::string> fragments;
    };
    const Case cases[] = {
        {R"({"tap": "A/B"})", {"must be a JSON list"}},
        {R"([{"tap": "A/B"})", {"not valid JSON"}},
        {"[{\"type\": \"\xC3\"}]", {"not valid JSON"}},
        {std::string(5000, '[') + std::string(5000, ']'), {"nested too deeply"}},
        {R"([{"waitFrames": 1}, "tap"])", {"step 2 of 2 \"tap\"", "must be an object"}},
        {R"([{"tap": "A/B", "extra": 1}])", {"step 1 of 1", "unknown key \"extra\""}},
        {R"([{"tap": "A/B", "tapText": "B"}])", {"one action per step"}},
        {R"([{}])", {"no action"}},
        {R"([{"tap": 5}])", {R"({"tap":5})", "\"tap\" must be a string"}},
        {R"([{"tap": "Start"}])", {"must be a path"}},
        {R"([{"focus": "lost"}])", {"\"focus\" must be true or false"}},
        {R"([{"tap": "Main//Start"}])", {"must be a path"}},
        {R"([{"tap": "Main/Start/"}])", {"must be a path"}},
        {R"([{"tapText": ""}])", {"must not be empty"}},
        {R"([{"type": "a\u0000b"}])", {"NUL"}},
        {R"([{"key": "tab"}])", {"unknown key \"tab\"", "backspace"}},
        {R"([{"key": 13}])", {"\"key\" must be a string"}},
        {R"([{"waitFrames": "3"}])", {"\"waitFrames\" must be a whole number"}},
        {R"([{"waitFrames": 2.5}])", {"whole number"}},
        {R"([{"waitFrames": -1}])", {"must be 0 to"}},
        {R"([{"waitFrames": 99999999999999999999}])", {"whole number"}},
        {R"([{"waitFrames": 1000001}])", {"must be 0 to"}},
        {R"([{"waitSeconds": -0.5}])", {"\"waitSeconds\" must be 0 or more"}},
        {R"([{"waitSeconds": 1e300}])", {"at most"}},
        {R"([{"waitUntilActive": "A/B", "timeoutSeconds": 0}])",
         {"\"timeoutSeconds\" must be above 0"}},
        {R"([{"waitUntilActive": "A/B", "timeoutSeconds": "5"}])", {"must be a number"}},
        {R"([{"tap": "A/B", "ifActive": "yes"}])", {"\"ifActive\" must be true or false"}},
        {R"([{"tapText": "OK", "ifActive": true}])", {"\"ifActive\" belongs to \"tap\" only"}},
        {R"([{"tap": "A/B", "timeoutSeconds": 1}])",
         {"belongs to \"waitUntilActive\" and \"waitUntilInactive\" only"}},
        {R"([{"screenshot": "shots/"}])", {"must name a file"}},
        {R"([{"drag": "A/B"}])", {"\"drag\" needs \"by\""}},
        {R"([{"drag": "A/B", "by": [1]}])", {"[right, up]"}},
        {R"([{"drag": "A/B", "by": [1, 1e9]}])", {"at most"}},
        {R"([{"scroll": "A/B", "notches": 0}])", {"\"notches\"", "not 0"}},
        {R"([{"scroll": "A/B", "notches": "1"}])", {"\"notches\""}},
        {R"([{"tap": "A/B", "by": [1, 1]}])", {"\"by\" belongs to \"drag\" only"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json.substr(0, 80));
        const auto result = ScriptParser::Parse(c.json);
        EXPECT_FALSE(result.script);
        for (const auto& fragment : c.fragments)
            EXPECT_NE(result.error.find(fragment), std::string::npos) << result.error;
    }
}

TEST(ScriptParserTest, LongStepsAreCutShortInMessages) {
    const std::string text = "[{\"type\": \"" + std::string(400, 'x') + "\", \"bad\": 1}]";
    const auto result = ScriptParser::Parse(text);
    ASSERT_FALSE(result.script);
    EXPECT_LT(result.error.size(), 300u);
    EXPECT_NE(result.error.find("...: unknown key \"bad\""), std::string::npos) << result.error;
}

class ScriptFileTest : public ::testing::Test {
  protected:
    std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) /
        (std::string("tollavex-script-file-") +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    }
};

TEST_F(ScriptFileTest, FilesThatCannotBeScriptsAreRefusedByName) {
    struct Case {
        std::filesystem::path file;
        std::string fragment;
    };
    const Case cases[] = {
        {folder / "missing.json", "is not a readable file"},
        {folder, "is not a readable file"},
        {Write("huge.json", "[" + std::string(ScriptParser::MAX_FILE_BYTES, ' ') + "]"),
         "larger than"},
        {Write("broken.json", "[{\"tap\": 1}]"), "\"tap\" must be a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        const auto result = ScriptParser::Load(c.file);
        EXPECT_FALSE(result.script);
        EXPECT_NE(result.error.find(c.file.string()), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.fragment), std::string::npos) << result.error;
    }
    const auto good = ScriptParser::Load(Write("good.json", R"([{"waitFrames": 1}])"));
    ASSERT_TRUE(good.script) << good.error;
    EXPECT_EQ(good.script->steps.size(), 1u);
}

}  // namespace
}  // namespace tollavex
