#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/script/ScriptStep.h"

namespace tollavex {

struct ScriptParseResult {
    std::optional<Script> script;
    // Why there is no script: names the step (index and content) when one is at fault.
    std::string error;
};

// A script is a JSON list of steps, each an object with exactly one action key:
//   {"tap": "Scene/Parent/Child"}   {"tapText": "Start"}   {"type": "text"}   {"key": "enter"}
//   {"drag": "Scene/Path", "by": [right, up]}   {"scroll": "Scene/Path", "notches": n}
//   {"waitFrames": n}   {"waitSeconds": s}   {"waitUntilActive": "Scene/Path", "timeoutSeconds": s}
//   (or "waitUntilInactive")
//   {"screenshot": "file.png"}
// A wait's timeout runs out once that much frame time and as much wall time have passed.
// Unknown keys, wrong types and values out of range reject the whole script.
class ScriptParser {
  public:
    static constexpr size_t MAX_FILE_BYTES = 1 << 20;
    static constexpr int MAX_WAIT_FRAMES = 1'000'000;
    static constexpr double MAX_SECONDS = 86'400;
    static constexpr double DEFAULT_TIMEOUT_SECONDS = 10;
    // How far a drag may go, in screen pixels each way, and how far the wheel may turn.
    static constexpr double MAX_DRAG_PIXELS = 10'000;
    static constexpr double MAX_NOTCHES = 100;

    static ScriptParseResult Parse(std::string_view json);
    // Reads and parses a file of at most MAX_FILE_BYTES.
    static ScriptParseResult Load(const std::filesystem::path& file);
};

}  // namespace tollavex
