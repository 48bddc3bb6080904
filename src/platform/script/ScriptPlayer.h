#pragma once

#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/script/ScriptStep.h"

namespace tollavex {

enum class ScriptStatus { NotStarted, Running, Finished, Failed };

// Plays a script against the running app, one step at a time in the frame loop: it starts at
// the component's first frame and waits between steps with frame routines, never blocking.
//
// Taps and typing go through the engine's InputState; a step that injects input ends once the
// input has been applied (a tap's press frame and release frame have both begun). When a step
// cannot be done the script stops, the failure is logged once naming the step (number and
// content), and with quitWhenDone the engine is asked to quit.
class ScriptPlayer : public Component {
  public:
    // Set before the component's first frame.
    Script script;
    // The moves of a drag, one a frame.
    static constexpr int DRAG_MOVES = 8;
    // Ask the engine to quit when the script finishes or fails (the desktop program does).
    bool quitWhenDone = true;

    ScriptStatus GetStatus() const { return status; }
    // The logged failure; empty unless the status is Failed.
    const std::string& GetFailure() const { return failure; }
    // "step 3 of 5 {...}" for the step being played (or the last one once finished).
    std::string DescribeCurrentStep() const { return DescribeStep(script, current); }

  protected:
    void Start() override;

  private:
    Routine Play();
    // Each returns why the step cannot be done; empty when it was done (or started).
    std::string Tap(const std::string& what, SceneObject* target);
    // Where on the screen the finger goes for `target`; none, with the reason, when it cannot.
    std::optional<Vector2> PointOf(const std::string& what, SceneObject* target,
                                   std::string& reason);
    std::optional<Vector2> PointerAt(const std::string& path, std::string& reason);
    std::string TapText(const std::string& text);
    std::string InjectKeyboard(const ScriptAction& action);
    std::string Screenshot(const std::string& file);
    bool InputSettled() const;
    bool IsActive(const std::string& path) const;
    void End(ScriptStatus outcome, std::string reason);

    ScriptStatus status = ScriptStatus::NotStarted;
    std::string failure;
    size_t current = 0;
};

}  // namespace tollavex
