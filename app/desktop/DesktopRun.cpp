#include "DesktopRun.h"

#include <csignal>
#include <memory>

#include "cards/cache/PictureServers.h"
#include "core/singleton/SceneName.h"
#include "core/utils/ListUtils.h"
#include "platform/audio/AudioDevice.h"
#include "platform/device/FramePacing.h"
#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/input/InputState.h"
#include "platform/media/CameraCapture.h"
#include "platform/media/GalleryPicker.h"
#include "platform/render/Graphics.h"
#include "platform/script/Screenshot.h"
#include "platform/script/ScriptParser.h"
#include "platform/script/ScriptPlayer.h"
#include "platform/services/AppPaths.h"
#include "platform/services/remoteconfig/RemoteConfigAddress.h"
#include "platform/window/DesktopWindow.h"
#include "platform/window/FramePacer.h"
#include "platform/window/SdlEventPump.h"
#include "platform/window/SdlTextInput.h"
#include "scenes/AppIcon.h"
#include "scenes/AppRuntime.h"

namespace tollavex {

namespace {

// Window managers scale the icon down for the frame and up for the window switcher.
constexpr int WINDOW_ICON_SIZE = 128;

// Set by SIGINT or SIGTERM in a headless run, which has no window to close.
volatile std::sig_atomic_t interruptRequested = 0;

void OnInterrupt(int) {
    interruptRequested = 1;
}

void CatchInterrupts() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// The frame loop of one run, window or not.
class DesktopSession {
  public:
    DesktopSession(const DesktopOptions& options, std::unique_ptr<DesktopWindow> window,
                   AppRuntime::GameServicesSetup gameServices)
        : options(options),
          window(std::move(window)),
          runtime({.fixedDeltaTime = options.fixedDeltaTime, .gameServices = gameServices}),
          engine(runtime.GetEngine()),
          graphics(runtime.GetGraphics()),
          gallery({.configuredPath = options.galleryPick, .hasDisplay = this->window != nullptr}) {
        if (this->window) {
            pump = std::make_unique<SdlEventPump>(*this->window, runtime.GetInput(), engine);
            engine.SetService<TouchScreenKeyboard>(&keyboard);
        }
        engine.SetService<GalleryPicker>(&gallery);
        engine.SetService<CameraCapture>(&camera);
        engine.Scenes().LoadScene(SceneName::MAIN);
    }

    ~DesktopSession() {
        engine.SetService<GalleryPicker>(nullptr);
        engine.SetService<CameraCapture>(nullptr);
    }

    // Runs frames until the engine quits, the window closes, the frame budget is spent or the
    // run is interrupted; then reports and writes the screenshot. Returns the exit status.
    int Run(std::optional<Script> script) {
        const int width = graphics.GetScreen().GetWidth();
        const int height = graphics.GetScreen().GetHeight();
        long long frames = 0;
        while (true) {
            if (pump && !pump->Pump(width, height))
                break;
            if (!pump && interruptRequested)
                break;
            engine.Step();
            ++frames;
            // The script starts once the first scene has been loaded (at the end of frame 1).
            if (frames == 1 && script)
                StartScript(std::move(*script));
            if (window)
                window->Present(*graphics.GetScreen().GetTexture());
            if (engine.IsQuitRequested() || (options.frames && frames >= *options.frames))
                break;
            if (window) {
                const int target = FramePacing::TargetFrameRate();
                pacer.WaitForNextFrame(target > 0 ? target : window->DisplayRefreshRate());
            }
        }
        Log::Info("Stopped after " + std::to_string(frames) + " frames");
        // The frames that finish pending work on the way out start nothing new.
        engine.Quit();
        return Finish();
    }

  private:
    void StartScript(Script script) {
        auto& object = engine.Scenes().GetKeptScene().CreateObject("ScriptPlayer");
        auto& component = object.AddComponent<ScriptPlayer>();
        component.script = std::move(script);
        player = WeakRef<ScriptPlayer>(component);
    }

    int Finish() {
        int status = EXIT_DONE;
        if (player) {
            if (player->GetStatus() == ScriptStatus::Failed) {
                status = EXIT_RUN_FAILED;  // already logged by the player
            } else if (player->GetStatus() != ScriptStatus::Finished) {
                Log::Error("Script stopped at " + player->DescribeCurrentStep() +
                           " before it finished");
                status = EXIT_RUN_FAILED;
            }
            player->StopAllRoutines();
        }
        if (options.screenshot) {
            std::string whyNot;
            if (WriteScreenshot(graphics.GetScreen(), *options.screenshot, whyNot)) {
                Log::Info("Screenshot written to " + *options.screenshot);
            } else {
                Log::Error("Cannot write screenshot " + *options.screenshot + ": " + whyNot);
                status = EXIT_RUN_FAILED;
            }
        }
        return status;
    }

    const DesktopOptions& options;
    // The window outlives the engine's frames: it is closed last.
    std::unique_ptr<DesktopWindow> window;
    // Fields going away with the engine still close it.
    SdlTextInput keyboard;
    AppRuntime runtime;
    Engine& engine;
    Graphics& graphics;
    GalleryPicker gallery;
    CameraCapture camera;
    std::unique_ptr<SdlEventPump> pump;
    FramePacer pacer;
    WeakRef<ScriptPlayer> player;
};

}  // namespace

int RunDesktop(const DesktopOptions& options) {
    if (options.dataDir)
        AppPaths::SetPersistentDataPath(*options.dataDir);
    if (options.assetsDir)
        AppPaths::SetShippedAssetsPath(*options.assetsDir);
    Log::Info("Shipped assets: " + AppPaths::ShippedAssetsPath());
    PictureServers::Configure(options.pictureServers);
    RemoteConfigAddress::Configure(options.remoteConfig);
    if (options.seed)
        ListUtils::SeedRandom(*options.seed);

    std::optional<Script> script;
    if (options.script) {
        auto loaded = ScriptParser::Load(*options.script);
        if (!loaded.script) {
            Log::Error(loaded.error);
            return EXIT_BAD_INPUT;
        }
        script = std::move(loaded.script);
    }

    std::unique_ptr<DesktopWindow> window;
    if (!options.headless) {
        std::string whyNot;
        window = DesktopWindow::Open({.title = "Tollavex", .appId = TOLLAVEX_APP_ID},
                                     options.windowWidth, options.windowHeight, whyNot);
        if (!window)
            Log::Warning("No display available (" + whyNot + "); running headless");
        else if (auto icon = DrawAppIcon(WINDOW_ICON_SIZE))
            window->SetIcon(*icon);
    }
    const bool headless = !window;
    if (headless) {
        CatchInterrupts();
        if (!options.frames && !script)
            Log::Info("Running headless until interrupted (no --frames or --script)");
    }
    AudioDevice::ConfigureDefault({.silent = headless});

    Screen::SetSize(Graphics::DEFAULT_SCREEN_WIDTH, Graphics::DEFAULT_SCREEN_HEIGHT);
    Screen::SetSimulatedSafeArea(options.safeArea);

    const auto services = GameServicesSettings::Resolve(options.servicesDir, options.servicesMode);
    DesktopSession session(options, std::move(window),
                           {.folder = services.folder, .mode = services.mode});
    return session.Run(std::move(script));
}

}  // namespace tollavex
