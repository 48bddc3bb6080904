#include "platform/script/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/input/InputState.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/script/ScriptParser.h"

namespace tollavex {
namespace {

constexpr double FRAME_SECONDS = 0.1;
constexpr int FAR_LAYER = 5;
constexpr int HIDDEN_LAYER = 7;  // no camera draws it
constexpr Color MARKER_RED = Color::FromBytes(230, 20, 20);

// Notes every frame in which the pointer was pressed or released, and what was typed.
class InputRecorder : public Component {
  public:
    struct Change {
        uint64_t frame;
        double time;
        bool pressed;
        Vector2 position;
    };
    std::vector<Change> changes;
    std::vector<KeyboardInput> typed;
    std::vector<uint64_t> typedFrames;
    // Shown in the frame that sees a release.
    WeakRef<SceneObject> revealOnRelease;
    // Sees every frame's input.
    std::function<void(const InputState&)> onFrame;

  protected:
    void Update() override {
        const auto& input = *InputState::Find(GetEngine());
        const auto& time = GetEngine().Time();
        if (input.IsPointerPressedThisFrame())
            changes.push_back({time.frameCount, time.time, true, input.GetPointerPosition()});
        if (input.IsPointerReleasedThisFrame()) {
            changes.push_back({time.frameCount, time.time, false, input.GetPointerPosition()});
            if (revealOnRelease)
                revealOnRelease->SetActive(true);
        }
        if (onFrame)
            onFrame(input);
        for (const auto& k : input.GetKeyboardInputThisFrame()) {
            typed.push_back(k);
            typedFrames.push_back(time.frameCount);
        }
    }
};

// Activates its target once frame time reaches `at`.
class ActivateLater : public Component {
  public:
    WeakRef<SceneObject> target;
    double at = 0;

  protected:
    void Update() override {
        if (GetEngine().Time().time >= at && target)
            target->SetActive(true);
    }
};

std::shared_ptr<Sprite> SolidSprite(int width, int height, Color color) {
    auto texture = Texture::Create(width, height);
    texture->Fill(color);
    return Sprite::Create(texture);
}

// A "Pitch" scene on a 200 x 400 screen: the main camera sees 2 x 4 units around the origin;
// a second camera on top draws layer 5 only, in the right half of the screen, 1 unit wide
// around x = 100.
class ScriptPlayerTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.fixedDeltaTime = FRAME_SECONDS}};
    InputState input{engine};
    Graphics graphics{engine, 200, 400};
    InputRecorder* recorder = nullptr;
    // One folder per test: ctest runs tests side by side.
    std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) /
        (std::string("tollavex-script-player-") +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override {
        std::filesystem::create_directories(folder);
        engine.Scenes().RegisterScene("Pitch", [this](Scene& scene) { Build(scene); });
        engine.Scenes().LoadScene("Pitch");
        engine.Step();
        ASSERT_NE(recorder, nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void Build(Scene& scene) {
        auto& main = scene.CreateObject("MainCamera");
        main.GetTransform().localPosition = {0, 0, -10};
        auto& camera = main.AddComponent<Camera>();
        camera.orthographicSize = 2;
        camera.backgroundColor = Color::FromBytes(10, 60, 30);
        camera.cullingMask = ~((1u << FAR_LAYER) | (1u << HIDDEN_LAYER));

        auto& side = scene.CreateObject("SideCamera");
        side.GetTransform().localPosition = {100, 0, -10};
        auto& sideCamera = side.AddComponent<Camera>();
        sideCamera.orthographicSize = 2;
        sideCamera.rect = {0.5f, 0, 0.5f, 1};
        sideCamera.cullingMask = 1u << FAR_LAYER;
        sideCamera.depth = 1;

        auto& button = scene.CreateObject("Menu");
        auto& start = scene.CreateObject("Start", &button.GetTransform());
        start.GetTransform().localPosition = {-0.5f, 1, 0};
        start.AddComponent<BoxCollider2D>().size = {0.4f, 0.4f};
        recorder = &start.AddComponent<InputRecorder>();

        auto& far = scene.CreateObject("Far");
        far.layer = FAR_LAYER;
        far.GetTransform().localPosition = {100.25f, -1, 0};
        far.AddComponent<SpriteRenderer>().sprite = SolidSprite(20, 20, Color::White());

        auto& hidden = scene.CreateObject("Hidden");
        hidden.layer = HIDDEN_LAYER;
        hidden.GetTransform().localPosition = {0, 0, 0};
        auto& hiddenLabel = hidden.AddComponent<TextLabel>();
        hiddenLabel.text = "Secret";
        scene.CreateObject("Empty");
        scene.CreateObject("Off").SetActive(false);

        auto& marker = scene.CreateObject("Marker");
        marker.GetTransform().localPosition = {-0.5f, -1, 0};
        marker.AddComponent<SpriteRenderer>().sprite = SolidSprite(40, 40, MARKER_RED);
        marker.SetActive(false);
        recorder->revealOnRelease = WeakRef<SceneObject>(marker);
    }

    // Plays `json` to its end (bounded); the engine keeps running afterwards.
    ScriptPlayer& Play(const std::string& json) {
        auto parsed = ScriptParser::Parse(json);
        EXPECT_TRUE(parsed.script) << parsed.error;
        auto& player =
            engine.Scenes().GetKeptScene().CreateObject("Player").AddComponent<ScriptPlayer>();
        player.quitWhenDone = false;
        if (parsed.script)
            player.script = std::move(*parsed.script);
        // Time-outs also wait for the clock, which these quick frames outrun.
        engine.RunUntil(
            [&] {
                return player.GetStatus() == ScriptStatus::Finished ||
                       player.GetStatus() == ScriptStatus::Failed;
            },
            1'000'000);
        return player;
    }

    std::filesystem::path Shot(const std::string& name) const { return folder / name; }

    Vector3 WorldAt(const char* cameraPath, Vector2 screen) {
        auto* camera =
            engine.Scenes().GetSceneByName("Pitch")->Find(cameraPath)->GetComponent<Camera>();
        return camera->ScreenToWorldPoint({screen.x, screen.y, 10});
    }
};

TEST_F(ScriptPlayerTest, TapPressesThenReleasesAtTheObjectsCentre) {
    const uint64_t before = engine.Time().frameCount;
    const auto& player = Play(R"([{"tap": "Pitch/Menu/Start"}])");
    EXPECT_EQ(player.GetStatus(), ScriptStatus::Finished) << player.GetFailure();
    ASSERT_EQ(recorder->changes.size(), 2u);
    const auto& press = recorder->changes[0];
    const auto& release = recorder->changes[1];
    EXPECT_TRUE(press.pressed);
    EXPECT_FALSE(release.pressed);
    EXPECT_EQ(release.frame, press.frame + 1);
    EXPECT_GT(press.frame, before);
    const Vector3 world = WorldAt("MainCamera", press.position);
    EXPECT_NEAR(world.x, -0.5f, 0.02f);
    EXPECT_NEAR(world.y, 1.0f, 0.02f);
}

TEST_F(ScriptPlayerTest, DragMovesAFrameAtATimeAndScrollTurnsTheWheelOverTheObject) {
    std::vector<Vector2> held;
    Vector2 scrolled{};
    Vector2 scrolledAt{};
    recorder->onFrame = [&](const InputState& state) {
        if (state.IsPointerHeld())
            held.push_back(state.GetPointerPosition());
        if (state.GetScrollDeltaThisFrame() != Vector2{}) {
            scrolled = state.GetScrollDeltaThisFrame();
            scrolledAt = state.GetPointerPosition();
        }
    };
    const auto& player = Play(R"([{"drag": "Pitch/Menu/Start", "by": [40, -80]},
                                  {"scroll": "Pitch/Menu/Start", "notches": 2}])");
    EXPECT_EQ(player.GetStatus(), ScriptStatus::Finished) << player.GetFailure();
    ASSERT_EQ(recorder->changes.size(), 2u);
    const Vector2 from = recorder->changes[0].position;
    EXPECT_EQ(recorder->changes[1].position, (from + Vector2{40, -80})) << "let go where it ended";
    // The press frame, then one frame for each move.
    ASSERT_EQ(held.size(), static_cast<size_t>(ScriptPlayer::DRAG_MOVES) + 1);
    EXPECT_EQ(held[ScriptPlayer::DRAG_MOVES / 2], (from + Vector2{20, -40}));
    EXPECT_EQ(scrolled, (Vector2{0, 2}));
    EXPECT_EQ(scrolledAt, from);
}

TEST_F(ScriptPlayerTest, TapGoesThroughTheCameraThatShowsTheObject) {
    Play(R"([{"tap": "Pitch/Far"}])");
    ASSERT_EQ(recorder->changes.size(), 2u);
    const Vector2 screen = recorder->changes[0].position;
    EXPECT_GE(screen.x, 100);  // the side camera's half of the screen
    const Vector3 world = WorldAt("SideCamera", screen);
    EXPECT_NEAR(world.x, 100.25f, 0.02f);
    EXPECT_NEAR(world.y, -1.0f, 0.02f);
}

TEST_F(ScriptPlayerTest, TapTextTapsTheOneVisibleLabelThatReadsIt) {
    auto& scene = *engine.Scenes().GetSceneByName("Pitch");
    auto& label = scene.CreateObject("Label", &scene.Find("Menu/Start")->GetTransform())
                      .AddComponent<TextLabel>();
    label.text = "Go";
    label.size = {0.4f, 0.4f};
    const auto& player = Play(R"([{"tapText": "Go"}])");
    EXPECT_EQ(player.GetStatus(), ScriptStatus::Finished) << player.GetFailure();
    ASSERT_EQ(recorder->changes.size(), 2u);
    const Vector3 world = WorldAt("MainCamera", recorder->changes[0].position);
    EXPECT_NEAR(world.x, -0.5f, 0.02f);
    EXPECT_NEAR(world.y, 1.0f, 0.02f);
}

TEST_F(ScriptPlayerTest, TypingAndKeysArriveInOrderAfterTheTap) {
    Play(
        R"([{"tap": "Pitch/Menu/Start"}, {"type": "hé"}, {"key": "shift+left"}, {"key": "enter"}])");
    ASSERT_EQ(recorder->changes.size(), 2u);
    const std::vector<KeyboardInput> expected{std::string("hé"), KeyPress{InputKey::Left, true},
                                              KeyPress{InputKey::Enter, false}};
    EXPECT_EQ(recorder->typed, expected);
    for (uint64_t frame : recorder->typedFrames)
        EXPECT_GT(frame, recorder->changes[1].frame);
}

TEST_F(ScriptPlayerTest, WaitsCountFramesAndFrameTime) {
    const uint64_t start = engine.Time().frameCount;
    const double startTime = engine.Time().time;
    Play(
        R"([{"waitFrames": 3}, {"tap": "Pitch/Menu/Start"}, {"waitSeconds": 0.5}, {"tap": "Pitch/Menu/Start"}])");
    ASSERT_EQ(recorder->changes.size(), 4u);
    // The player starts in the next frame; three frames later the tap is injected, and the
    // frame after that is its press frame.
    EXPECT_EQ(recorder->changes[0].frame, start + 1 + 3 + 1);
    const double waited = recorder->changes[2].time - recorder->changes[1].time;
    EXPECT_GE(waited, 0.5 - 1e-9);
    EXPECT_LE(waited, 0.5 + 2 * FRAME_SECONDS + 1e-9);
    EXPECT_GT(recorder->changes[0].time, startTime);
}

TEST_F(ScriptPlayerTest, WaitUntilActiveWaitsForTheObjectOrTimesOut) {
    auto& scene = *engine.Scenes().GetSceneByName("Pitch");
    auto& activator = scene.CreateObject("Activator").AddComponent<ActivateLater>();
    activator.target = WeakRef<SceneObject>(*scene.Find("Off"));

    struct Case {
        std::string timeout;
        double activatesAfter;
        ScriptStatus status;
    };
    for (const auto& c :
         {Case{"0.3", 1e9, ScriptStatus::Failed}, Case{"1", 0.5, ScriptStatus::Finished}}) {
        SCOPED_TRACE(c.timeout);
        scene.Find("Off")->SetActive(false);
        activator.at = engine.Time().time + c.activatesAfter;
        LogCapture log;
        const auto& player =
            Play(R"([{"waitUntilActive": "Pitch/Off", "timeoutSeconds": )" + c.timeout + "}]");
        EXPECT_EQ(player.GetStatus(), c.status);
        if (c.status == ScriptStatus::Failed) {
            EXPECT_NE(player.GetFailure().find(
                          R"(step 1 of 1 {"waitUntilActive":"Pitch/Off","timeoutSeconds":0.3})"),
                      std::string::npos)
                << player.GetFailure();
            EXPECT_NE(player.GetFailure().find("\"Pitch/Off\" was not active within"),
                      std::string::npos);
            EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        }
    }
}

TEST_F(ScriptPlayerTest, AStepThatCannotBeDoneStopsTheScriptAndNamesIt) {
    struct Case {
        std::string step;
        std::string reason;
    };
    const Case cases[] = {
        {R"({"tap": "Pitch/Menu/Nope"})", "no object at \"Pitch/Menu/Nope\""},
        {R"({"tap": "Elsewhere/Menu/Start"})", "no object at"},
        {R"({"tap": "Pitch/Off"})", "\"Pitch/Off\" is not active"},
        {R"({"tap": "Pitch/Empty"})", "no enabled collider or renderer"},
        {R"({"tap": "Pitch/Hidden"})", "no camera shows it"},
        {R"({"tapText": "Secret"})", "no visible label reads \"Secret\""},
        {R"({"screenshot": "/nonexistent-folder/shot.png"})", "does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const auto after = Shot("after.png");
        const auto& player = Play("[{\"waitFrames\": 1}, " + c.step + ", {\"screenshot\": \"" +
                                  after.string() + "\"}]");
        EXPECT_EQ(player.GetStatus(), ScriptStatus::Failed);
        const std::string& failure = player.GetFailure();
        EXPECT_NE(failure.find("step 2 of 3 "), std::string::npos) << failure;
        EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
        EXPECT_FALSE(std::filesystem::exists(after)) << "a step after the failure ran";
    }
    EXPECT_TRUE(recorder->changes.empty());
}

TEST_F(ScriptPlayerTest, ATapIfActiveIsSkippedWhenItsObjectIsNotShown) {
    const auto& player = Play(R"([{"tap": "Pitch/Off", "ifActive": true},
                                  {"tap": "Pitch/Menu/Nope", "ifActive": true},
                                  {"tap": "Pitch/Menu/Start", "ifActive": true}])");
    EXPECT_EQ(player.GetStatus(), ScriptStatus::Finished) << player.GetFailure();
    EXPECT_EQ(recorder->changes.size(), 2u) << "only the shown object was tapped";
}

TEST_F(ScriptPlayerTest, TapTextRefusesToGuessBetweenTwoLabels) {
    auto& scene = *engine.Scenes().GetSceneByName("Pitch");
    for (const char* name : {"One", "Two"}) {
        auto& object = scene.CreateObject(name);
        object.GetTransform().localPosition = {0, name[0] == 'O' ? 1.5f : -1.5f, 0};
        object.AddComponent<TextLabel>().text = "Go";
    }
    const auto& player = Play(R"([{"tapText": "Go"}])");
    EXPECT_EQ(player.GetStatus(), ScriptStatus::Failed);
    EXPECT_NE(player.GetFailure().find("2 visible labels read \"Go\""), std::string::npos)
        << player.GetFailure();
}

TEST_F(ScriptPlayerTest, ScreenshotHoldsTheFrameItWasTakenIn) {
    // The release reveals the red marker in the release frame; the step after the tap runs in
    // that frame, so its picture must show the marker.
    const auto file = Shot("marker.png");
    const auto& player =
        Play(R"([{"tap": "Pitch/Menu/Start"}, {"screenshot": ")" + file.string() + R"("}])");
    ASSERT_EQ(player.GetStatus(), ScriptStatus::Finished) << player.GetFailure();
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    auto picture = ImageCodec::Decode(bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetWidth(), 200);
    EXPECT_EQ(picture->GetHeight(), 400);
    // The marker sits at world (-0.5, -1): screen (50, 100).
    const Color32 pixel = picture->GetPixel32(50, 100);
    EXPECT_EQ(pixel.r, 230);
    EXPECT_EQ(pixel.g, 20);
}

TEST_F(ScriptPlayerTest, TheEngineIsAskedToQuitWhenTheScriptEnds) {
    auto parsed = ScriptParser::Parse(R"([{"waitFrames": 2}])");
    auto& player =
        engine.Scenes().GetKeptScene().CreateObject("Player").AddComponent<ScriptPlayer>();
    player.script = std::move(*parsed.script);
    EXPECT_TRUE(engine.RunUntil([&] { return engine.IsQuitRequested(); }, 20));
    EXPECT_EQ(player.GetStatus(), ScriptStatus::Finished);
}

}  // namespace
}  // namespace tollavex
