#include "DesktopOptions.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <system_error>

#include "platform/services/remoteconfig/RemoteConfigAddress.h"

namespace tollavex {

namespace {

constexpr long long MAX_FRAMES = 1'000'000'000;
constexpr int MIN_WINDOW_SIDE = 32;
constexpr int MAX_WINDOW_SIDE = 16384;
constexpr double MAX_FIXED_DT = 1.0;

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    auto width = ParseNumber<int>(text.substr(0, x));
    auto height = ParseNumber<int>(text.substr(x + 1));
    if (!width || !height)
        return std::nullopt;
    auto inRange = [](int side) { return side >= MIN_WINDOW_SIDE && side <= MAX_WINDOW_SIDE; };
    if (!inRange(*width) || !inRange(*height))
        return std::nullopt;
    return std::pair{*width, *height};
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

std::string DesktopUsage() {
    return "usage: tollavex [options]\n"
           "  --headless              run with no window and no sound\n"
           "  --data-dir DIR          the folder for saved data (created when missing)\n"
           "  --assets-dir DIR        the folder of shipped assets\n"
           "  --frames N              quit after N frames\n"
           "  --screenshot FILE       write the last frame as PNG at exit\n"
           "  --window-size WxH       window size in window units (default 540x960; no effect "
           "headless)\n"
           "  --fixed-dt SECONDS      every frame stands for this much time (0 < s <= 1)\n"
           "  --script FILE           play a JSON script of steps, then quit\n"
           "  --safe-area x,y,w,h     simulate a notch: the safe area in screen pixels\n"
           "  --gallery-pick FILE     the photo the gallery answers with (instead of a file "
           "chooser)\n"
           "  --picture-servers U1,U2,U3,U4,U5\n"
           "                          the five player-picture servers, http:// or https:// base "
           "addresses\n"
           "                          (else the \"pictureServers\" list of "
           "~/.config/tollavex/pictureServers.json)\n"
           "  --services-dir DIR      the game services folder, which stands for the cloud: share "
           "it\n"
           "                          between machines to share achievements, scores and the "
           "cloud\n"
           "                          slot (else \"folder\" of ~/.config/tollavex/services.json, "
           "else\n"
           "                          $XDG_DATA_HOME/tollavex-services)\n"
           "  --services MODE         normal, or for trying failures: signed-out (sign-in fails),\n"
           "                          never-answer or fail (requests are never answered, or fail)\n"
           "  --remote-config URL     fetch the remote configuration from an http://, https:// "
           "or file:// address\n"
           "                          (else the \"remoteConfig\" address of "
           "~/.config/tollavex/remoteConfig.json)\n"
           "  --seed N                start the random draws (the draft's deal) from N, so a run "
           "repeats\n"
           "  --version               print the version\n"
           "  --help                  show this text\n"
           "The screen is 1080 x 1920 pixels; the window shows it scaled to fit.\n"
           "Exit status: 0 done, 1 a script step, the screenshot or the run failed, 2 bad options "
           "or script.\n";
}

DesktopOptionsResult ParseDesktopOptions(std::span<const std::string_view> args) {
    DesktopOptions options;
    std::set<std::string, std::less<>> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view flag = args[i];
        std::optional<std::string_view> inlineValue;
        if (const size_t eq = flag.find('=');
            flag.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        auto fail = [&](std::string reason) {
            return DesktopOptionsResult{std::nullopt, std::move(reason)};
        };
        if (!seen.insert(std::string(flag)).second)
            return fail(std::string(flag) + " is given more than once");

        if (flag == "--help" || flag == "--version" || flag == "--headless") {
            if (inlineValue)
                return fail(std::string(flag) + " takes no value");
            if (flag == "--help")
                options.help = true;
            else if (flag == "--version")
                options.version = true;
            else
                options.headless = true;
            continue;
        }
        const bool takesValue =
            flag == "--data-dir" || flag == "--assets-dir" || flag == "--frames" ||
            flag == "--screenshot" || flag == "--window-size" || flag == "--fixed-dt" ||
            flag == "--script" || flag == "--safe-area" || flag == "--picture-servers" ||
            flag == "--gallery-pick" || flag == "--services-dir" || flag == "--services" ||
            flag == "--remote-config" || flag == "--seed";
        if (!takesValue)
            return fail("unknown option " + Quoted(args[i]));
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return fail(std::string(flag) + " needs a value");
        }
        if (value.empty())
            return fail(std::string(flag) + " needs a non-empty value");

        if (flag == "--data-dir") {
            options.dataDir = std::string(value);
        } else if (flag == "--assets-dir") {
            options.assetsDir = std::string(value);
        } else if (flag == "--screenshot") {
            options.screenshot = std::string(value);
        } else if (flag == "--script") {
            options.script = std::string(value);
        } else if (flag == "--gallery-pick") {
            options.galleryPick = std::string(value);
        } else if (flag == "--services-dir") {
            options.servicesDir = std::string(value);
        } else if (flag == "--services") {
            options.servicesMode = ParseGameServicesMode(value);
            if (!options.servicesMode)
                return fail("--services needs normal, signed-out, never-answer or fail, not " +
                            Quoted(value));
        } else if (flag == "--frames") {
            auto frames = ParseNumber<long long>(value);
            if (!frames || *frames < 1 || *frames > MAX_FRAMES)
                return fail("--frames needs a whole number from 1 to " +
                            std::to_string(MAX_FRAMES) + ", not " + Quoted(value));
            options.frames = frames;
        } else if (flag == "--window-size") {
            auto size = ParseWindowSize(value);
            if (!size)
                return fail("--window-size needs WIDTHxHEIGHT, each " +
                            std::to_string(MIN_WINDOW_SIDE) + " to " +
                            std::to_string(MAX_WINDOW_SIDE) + ", not " + Quoted(value));
            options.windowWidth = size->first;
            options.windowHeight = size->second;
        } else if (flag == "--fixed-dt") {
            auto seconds = ParseNumber<double>(value);
            if (!seconds || !std::isfinite(*seconds) || *seconds <= 0 || *seconds > MAX_FIXED_DT)
                return fail("--fixed-dt needs seconds above 0 and at most 1, not " + Quoted(value));
            options.fixedDeltaTime = seconds;
        } else if (flag == "--seed") {
            auto seed = ParseNumber<unsigned long long>(value);
            if (!seed)
                return fail("--seed needs a whole number from 0 up, not " + Quoted(value));
            options.seed = *seed;
        } else if (flag == "--remote-config") {
            if (std::string problem = RemoteConfigAddress::Problem(value); !problem.empty())
                return fail("--remote-config " + problem);
            options.remoteConfig = std::string(value);
        } else if (flag == "--picture-servers") {
            auto servers = PictureServers::Parse(value);
            if (!servers.addresses)
                return fail("--picture-servers " + servers.error);
            options.pictureServers = std::move(servers.addresses);
        } else {
            auto area = ScreenRect::Parse(value);
            if (!area || area->IsEmpty())
                return fail(
                    "--safe-area needs x,y,w,h in whole screen pixels (w and h above 0), not " +
                    Quoted(value));
            options.safeArea = area;
        }
    }
    return {options, {}};
}

std::string CheckDesktopPaths(const DesktopOptions& options) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (options.assetsDir && !fs::is_directory(*options.assetsDir, error))
        return "--assets-dir " + Quoted(*options.assetsDir) + " is not a folder";
    const std::pair<const char*, const std::optional<std::string>*> folders[] = {
        {"--data-dir", &options.dataDir}, {"--services-dir", &options.servicesDir}};
    for (const auto& [flag, folder] : folders) {
        if (!*folder)
            continue;
        const std::string& path = **folder;
        if (fs::exists(path, error) && !fs::is_directory(path, error))
            return std::string(flag) + " " + Quoted(path) + " is not a folder";
        fs::create_directories(path, error);
        if (error)
            return std::string(flag) + " " + Quoted(path) +
                   " cannot be created: " + error.message();
    }
    if (options.screenshot) {
        const fs::path file(*options.screenshot);
        const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
        if (!fs::is_directory(folder, error))
            return "--screenshot " + Quoted(*options.screenshot) + ": folder " +
                   Quoted(folder.string()) + " does not exist";
        if (fs::is_directory(file, error))
            return "--screenshot " + Quoted(*options.screenshot) + " is a folder";
    }
    return {};
}

}  // namespace tollavex
