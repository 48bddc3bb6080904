#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/input/InputKey.h"

namespace tollavex {

// Tap the object at "Scene/Parent/Child": the centre of its collider or drawn bounds. With
// `ifActive` the step is skipped when the object is missing or inactive (a chooser that a tap
// may or may not have opened).
struct TapStep {
    std::string path;
    bool ifActive = false;
};
// Tap the one visible text label that reads exactly `text`.
struct TapTextStep {
    std::string text;
};
// Press at the object, move by `by` screen pixels (right and up) over a few frames, let go.
struct DragStep {
    std::string path;
    Vector2 by{};
};
// Turn the wheel over the object: above 0 away from the user.
struct ScrollStep {
    std::string path;
    float notches = 0;
};
// Type into the selected field.
struct TypeStep {
    std::string text;
};
struct KeyStep {
    KeyPress press;
};
struct WaitFramesStep {
    int frames = 0;
};
// Frame time, not wall-clock time.
struct WaitSecondsStep {
    double seconds = 0;
};
// Waits until the object is active (or, with `active` false, until it is not).
struct WaitUntilActiveStep {
    std::string path;
    double timeoutSeconds = 0;
    bool active = true;
};
// The app gains (true) or loses (false) focus, as when its window is switched to and away.
struct FocusStep {
    bool hasFocus = true;
};
// The frame being built when the step runs, once drawn.
struct ScreenshotStep {
    std::string file;  // relative to the working folder
};

using ScriptAction =
    std::variant<TapStep, TapTextStep, DragStep, ScrollStep, TypeStep, KeyStep, WaitFramesStep,
                 WaitSecondsStep, WaitUntilActiveStep, FocusStep, ScreenshotStep>;

struct ScriptStep {
    ScriptAction action;
    // The step as written (compact JSON), for messages.
    std::string source;
};

struct Script {
    std::vector<ScriptStep> steps;
};

// "step 3 of 5 {"tap":"Main/Start"}": how messages name a step (counted from 1).
std::string DescribeStep(const Script& script, size_t index);

}  // namespace tollavex
