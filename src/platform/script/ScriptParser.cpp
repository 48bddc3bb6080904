#include "platform/script/ScriptParser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

namespace tollavex {

namespace {

using json = nlohmann::ordered_json;

// Steps are flat objects; anything much deeper is not a script, and is refused while parsing
// so hostile nesting never builds a deep tree.
constexpr int MAX_NESTING = 8;
constexpr size_t MAX_SOURCE_BYTES = 160;

struct TooDeep {};

// A step's JSON, compact and cut short for a message (never inside a UTF-8 sequence).
std::string SourceOf(const json& step) {
    std::string text = step.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() <= MAX_SOURCE_BYTES)
        return text;
    size_t cut = MAX_SOURCE_BYTES;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "...";
}

// Checks one step; on failure fills `error` with the reason alone.
class StepReader {
  public:
    explicit StepReader(const json& step) : step(step) {}

    std::optional<ScriptAction> Read(std::string& error) {
        if (!step.is_object())
            return Fail(error, "a step must be an object such as {\"tap\": \"Scene/Object\"}");
        std::string action;
        for (const auto& [key, value] : step.items()) {
            if (ParameterOwners(key))
                continue;
            if (!IsAction(key))
                return Fail(error, "unknown key \"" + key + "\"");
            if (!action.empty())
                return Fail(error,
                            "one action per step, found \"" + action + "\" and \"" + key + "\"");
            action = key;
        }
        if (action.empty())
            return Fail(error,
                        "no action (tap, tapText, drag, scroll, type, key, waitFrames, "
                        "waitSeconds, waitUntilActive, waitUntilInactive, focus, screenshot)");
        for (const auto& [key, value] : step.items()) {
            const std::vector<std::string>* owners = ParameterOwners(key);
            if (!owners || std::find(owners->begin(), owners->end(), action) != owners->end())
                continue;
            std::string names;
            for (size_t i = 0; i < owners->size(); ++i)
                names += (i == 0 ? "\"" : "\" and \"") + (*owners)[i];
            return Fail(error, "\"" + key + "\" belongs to " + names + "\" only");
        }
        const json& value = step.at(action);

        if (action == "tap") {
            auto path = ReadObjectPath(value, action, error);
            if (!path)
                return std::nullopt;
            const bool ifActive = step.contains("ifActive");
            if (ifActive && !step.at("ifActive").is_boolean())
                return Fail(error, "\"ifActive\" must be true or false");
            return TapStep{*path, ifActive && step.at("ifActive").get<bool>()};
        }
        if (action == "tapText") {
            auto text = ReadText(value, action, error);
            if (!text)
                return std::nullopt;
            return TapTextStep{*text};
        }
        if (action == "drag") {
            auto path = ReadObjectPath(value, action, error);
            if (!path)
                return std::nullopt;
            auto by = ReadDragDistance(error);
            if (!by)
                return std::nullopt;
            return DragStep{*path, *by};
        }
        if (action == "scroll") {
            auto path = ReadObjectPath(value, action, error);
            if (!path)
                return std::nullopt;
            const auto notches = step.find("notches");
            const bool valid = notches != step.end() && notches->is_number() &&
                               notches->get<double>() != 0 &&
                               std::abs(notches->get<double>()) <= ScriptParser::MAX_NOTCHES;
            if (!valid)
                return Fail(error, "\"scroll\" needs \"notches\": a number from -" +
                                       std::to_string(static_cast<int>(ScriptParser::MAX_NOTCHES)) +
                                       " to " +
                                       std::to_string(static_cast<int>(ScriptParser::MAX_NOTCHES)) +
                                       ", not 0");
            return ScrollStep{*path, notches->get<float>()};
        }
        if (action == "type") {
            auto text = ReadText(value, action, error);
            if (!text)
                return std::nullopt;
            return TypeStep{*text};
        }
        if (action == "key") {
            auto name = ReadText(value, action, error);
            if (!name)
                return std::nullopt;
            auto press = KeyPress::Parse(*name);
            if (!press)
                return Fail(error, "unknown key \"" + *name + "\"; known keys: " + KnownKeyNames());
            return KeyStep{*press};
        }
        if (action == "waitFrames") {
            if (!value.is_number_integer())
                return Fail(error, "\"waitFrames\" must be a whole number");
            const bool inRange =
                value.is_number_unsigned() &&
                value.get<uint64_t>() <= static_cast<uint64_t>(ScriptParser::MAX_WAIT_FRAMES);
            if (!inRange)
                return Fail(error, "\"waitFrames\" must be 0 to " +
                                       std::to_string(ScriptParser::MAX_WAIT_FRAMES));
            return WaitFramesStep{value.get<int>()};
        }
        if (action == "waitSeconds") {
            auto seconds = ReadSeconds(value, action, false, error);
            if (!seconds)
                return std::nullopt;
            return WaitSecondsStep{*seconds};
        }
        if (action == "waitUntilActive" || action == "waitUntilInactive") {
            auto path = ReadObjectPath(value, action, error);
            if (!path)
                return std::nullopt;
            double timeout = ScriptParser::DEFAULT_TIMEOUT_SECONDS;
            if (step.contains("timeoutSeconds")) {
                auto read = ReadSeconds(step.at("timeoutSeconds"), "timeoutSeconds", true, error);
                if (!read)
                    return std::nullopt;
                timeout = *read;
            }
            return WaitUntilActiveStep{*path, timeout, action == "waitUntilActive"};
        }
        if (action == "focus") {
            if (!value.is_boolean())
                return Fail(error, "\"focus\" must be true or false");
            return FocusStep{value.get<bool>()};
        }
        // screenshot
        auto file = ReadText(value, action, error);
        if (!file)
            return std::nullopt;
        if (file->back() == '/')
            return Fail(error, "\"screenshot\" must name a file, not a folder");
        return ScreenshotStep{*file};
    }

  private:
    static bool IsAction(const std::string& key) {
        return key == "tap" || key == "tapText" || key == "drag" || key == "scroll" ||
               key == "type" || key == "key" || key == "waitFrames" || key == "waitSeconds" ||
               key == "waitUntilActive" || key == "waitUntilInactive" || key == "focus" ||
               key == "screenshot";
    }

    // The actions a parameter key belongs to; none for a key that is no parameter.
    static const std::vector<std::string>* ParameterOwners(const std::string& key) {
        static const std::vector<std::string> waits{"waitUntilActive", "waitUntilInactive"};
        static const std::vector<std::string> drags{"drag"};
        static const std::vector<std::string> scrolls{"scroll"};
        static const std::vector<std::string> taps{"tap"};
        if (key == "ifActive")
            return &taps;
        if (key == "timeoutSeconds")
            return &waits;
        if (key == "by")
            return &drags;
        if (key == "notches")
            return &scrolls;
        return nullptr;
    }

    std::optional<Vector2> ReadDragDistance(std::string& error) const {
        const auto by = step.find("by");
        const auto inRange = [](const json& v) {
            return v.is_number() && std::abs(v.get<double>()) <= ScriptParser::MAX_DRAG_PIXELS;
        };
        if (by == step.end() || !by->is_array() || by->size() != 2 || !inRange((*by)[0]) ||
            !inRange((*by)[1]))
            return Fail(error,
                        "\"drag\" needs \"by\": [right, up] in screen pixels, each at most " +
                            std::to_string(static_cast<int>(ScriptParser::MAX_DRAG_PIXELS)));
        return Vector2{(*by)[0].get<float>(), (*by)[1].get<float>()};
    }

    static std::nullopt_t Fail(std::string& error, std::string reason) {
        error = std::move(reason);
        return std::nullopt;
    }

    static std::optional<std::string> ReadText(const json& value, const std::string& key,
                                               std::string& error) {
        if (!value.is_string())
            return Fail(error, "\"" + key + "\" must be a string");
        auto text = value.get<std::string>();
        if (text.empty())
            return Fail(error, "\"" + key + "\" must not be empty");
        if (text.find('\0') != std::string::npos)
            return Fail(error, "\"" + key + "\" must not hold a NUL character");
        return text;
    }

    static std::optional<std::string> ReadObjectPath(const json& value, const std::string& key,
                                                     std::string& error) {
        auto path = ReadText(value, key, error);
        if (!path)
            return std::nullopt;
        const bool wellFormed = path->find('/') != std::string::npos && path->front() != '/' &&
                                path->back() != '/' && path->find("//") == std::string::npos;
        if (!wellFormed)
            return Fail(error, "\"" + key + "\" must be a path \"Scene/Object/Child\"");
        return path;
    }

    static std::optional<double> ReadSeconds(const json& value, const std::string& key,
                                             bool positive, std::string& error) {
        if (!value.is_number())
            return Fail(error, "\"" + key + "\" must be a number of seconds");
        const double seconds = value.get<double>();
        const bool inRange = std::isfinite(seconds) && (positive ? seconds > 0 : seconds >= 0) &&
                             seconds <= ScriptParser::MAX_SECONDS;
        if (!inRange) {
            return Fail(error, "\"" + key + "\" must be " + (positive ? "above 0" : "0 or more") +
                                   " and at most " +
                                   std::to_string(static_cast<int>(ScriptParser::MAX_SECONDS)) +
                                   " seconds");
        }
        return seconds;
    }

    const json& step;
};

}  // namespace

ScriptParseResult ScriptParser::Parse(std::string_view text) {
    json document;
    try {
        document =
            json::parse(text.begin(), text.end(), [](int depth, json::parse_event_t event, json&) {
                if ((event == json::parse_event_t::object_start ||
                     event == json::parse_event_t::array_start) &&
                    depth >= MAX_NESTING)
                    throw TooDeep{};
                return true;
            });
    } catch (const json::parse_error& e) {
        return {std::nullopt, std::string("Script is not valid JSON: ") + e.what()};
    } catch (const TooDeep&) {
        return {std::nullopt, "Script is nested too deeply to be a list of steps"};
    }
    if (!document.is_array())
        return {std::nullopt,
                "Script must be a JSON list of steps, such as [{\"tap\": \"Scene/Object\"}]"};

    Script script;
    const size_t count = document.size();
    for (size_t i = 0; i < count; ++i) {
        const json& step = document[i];
        std::string reason;
        auto action = StepReader(step).Read(reason);
        if (!action) {
            return {std::nullopt, "Script step " + std::to_string(i + 1) + " of " +
                                      std::to_string(count) + " " + SourceOf(step) + ": " + reason};
        }
        script.steps.push_back({std::move(*action), SourceOf(step)});
    }
    return {std::move(script), {}};
}

ScriptParseResult ScriptParser::Load(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return {std::nullopt, "Script " + name + " is not a readable file"};
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {std::nullopt, "Script " + name + " cannot be opened"};
    // One byte past the limit tells a file that is too large, even one still growing.
    std::string text(MAX_FILE_BYTES + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad())
        return {std::nullopt, "Script " + name + " cannot be read"};
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > MAX_FILE_BYTES)
        return {std::nullopt,
                "Script " + name + " is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes"};
    auto result = Parse(text);
    if (!result.script)
        result.error = name + ": " + result.error;
    return result;
}

}  // namespace tollavex
