#include "platform/script/ScriptPlayer.h"

#include <chrono>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/render/Graphics.h"
#include "platform/script/Screenshot.h"
#include "platform/script/TapTarget.h"

namespace tollavex {

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string SecondsText(double seconds) {
    std::ostringstream out;
    out << seconds;
    return out.str();
}

}  // namespace

void ScriptPlayer::Start() {
    StartRoutine(Play());
}

Routine ScriptPlayer::Play() {
    status = ScriptStatus::Running;
    // From Start this resumes later in the same frame, at the routines point, where every
    // later step runs too: so waitFrames n always spans n frames.
    co_await NextFrame{};
    for (current = 0; current < script.steps.size(); ++current) {
        const ScriptAction& action = script.steps[current].action;
        std::string reason;
        bool injected = false;
        if (const auto* tap = std::get_if<TapStep>(&action)) {
            SceneObject* target = TapTarget::FindByPath(GetEngine(), tap->path);
            if (tap->ifActive && !(target && target->ActiveInHierarchy())) {
                Log::Info("Script step " + std::to_string(current + 1) +
                          " skipped: " + Quoted(tap->path) + " is not shown");
            } else {
                reason = Tap(Quoted(tap->path), target);
                injected = true;
            }
        } else if (const auto* tapText = std::get_if<TapTextStep>(&action)) {
            reason = TapText(tapText->text);
            injected = true;
        } else if (const auto* drag = std::get_if<DragStep>(&action)) {
            // One move a frame, so what follows the finger sees the way it went.
            std::optional<Vector2> from = PointerAt(drag->path, reason);
            if (from) {
                auto* input = InputState::Find(GetEngine());
                input->InjectPointerDown(*from);
                for (int move = 1; move <= DRAG_MOVES; ++move) {
                    co_await NextFrame{};
                    input = InputState::Find(GetEngine());
                    if (!input)
                        break;
                    input->InjectPointerMove(*from +
                                             drag->by * (static_cast<float>(move) / DRAG_MOVES));
                }
                // The last move has a frame of its own before the finger lets go.
                co_await NextFrame{};
                input = InputState::Find(GetEngine());
                if (input)
                    input->InjectPointerUp(*from + drag->by);
                injected = true;
            }
        } else if (const auto* scroll = std::get_if<ScrollStep>(&action)) {
            if (std::optional<Vector2> at = PointerAt(scroll->path, reason)) {
                auto* input = InputState::Find(GetEngine());
                input->InjectPointerMove(*at);
                input->InjectScroll({0, scroll->notches});
                injected = true;
            }
        } else if (std::holds_alternative<TypeStep>(action) ||
                   std::holds_alternative<KeyStep>(action)) {
            reason = InjectKeyboard(action);
            injected = true;
        } else if (const auto* frames = std::get_if<WaitFramesStep>(&action)) {
            for (int i = 0; i < frames->frames; ++i)
                co_await NextFrame{};
        } else if (const auto* seconds = std::get_if<WaitSecondsStep>(&action)) {
            if (seconds->seconds > 0)
                co_await Seconds{seconds->seconds};
        } else if (const auto* wait = std::get_if<WaitUntilActiveStep>(&action)) {
            // Background work (a download, a photo's background removal) runs by the clock,
            // and a headless run with a fixed frame time may run faster than the clock: the
            // wait gives up once both the frame time and the wall time are used up.
            const double deadline = GetEngine().Time().time + wait->timeoutSeconds;
            const auto wallDeadline =
                std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(wait->timeoutSeconds));
            while (IsActive(wait->path) != wait->active) {
                if (GetEngine().Time().time >= deadline &&
                    std::chrono::steady_clock::now() >= wallDeadline) {
                    reason =
                        Quoted(wait->path) +
                        (wait->active ? " was not active within " : " was still active after ") +
                        SecondsText(wait->timeoutSeconds) + " seconds";
                    break;
                }
                co_await NextFrame{};
            }
        } else if (const auto* focus = std::get_if<FocusStep>(&action)) {
            GetEngine().SetApplicationFocus(focus->hasFocus);
        } else if (const auto* shot = std::get_if<ScreenshotStep>(&action)) {
            // The frame being built now, once it has been drawn.
            co_await EndOfFrame{};
            reason = Screenshot(shot->file);
        }
        if (injected && reason.empty())
            co_await Until{[this] { return InputSettled(); }};
        if (!reason.empty()) {
            End(ScriptStatus::Failed, std::move(reason));
            co_return;
        }
    }
    End(ScriptStatus::Finished, {});
}

std::string ScriptPlayer::Tap(const std::string& what, SceneObject* target) {
    std::string reason;
    auto point = PointOf(what, target, reason);
    if (!point)
        return reason;
    auto* input = InputState::Find(GetEngine());
    input->InjectPointerDown(*point);
    input->InjectPointerUp(*point);
    return {};
}

std::optional<Vector2> ScriptPlayer::PointOf(const std::string& what, SceneObject* target,
                                             std::string& reason) {
    if (!InputState::Find(GetEngine())) {
        reason = "the engine has no input state to point with";
        return std::nullopt;
    }
    if (!target) {
        reason = "no object at " + what;
        return std::nullopt;
    }
    if (!target->ActiveInHierarchy()) {
        reason = what + " is not active";
        return std::nullopt;
    }
    std::string whyNot;
    auto point = TapTarget::ScreenPointOf(GetEngine(), *target, &whyNot);
    if (!point)
        reason = "cannot point at " + what + ": " + whyNot;
    return point;
}

std::optional<Vector2> ScriptPlayer::PointerAt(const std::string& path, std::string& reason) {
    return PointOf(Quoted(path), TapTarget::FindByPath(GetEngine(), path), reason);
}

std::string ScriptPlayer::TapText(const std::string& text) {
    auto labels = TapTarget::FindVisibleLabels(GetEngine(), text);
    if (labels.empty())
        return "no visible label reads " + Quoted(text);
    if (labels.size() > 1)
        return std::to_string(labels.size()) + " visible labels read " + Quoted(text) +
               "; tap one by its path";
    return Tap("the label " + Quoted(text), labels.front());
}

std::string ScriptPlayer::InjectKeyboard(const ScriptAction& action) {
    auto* input = InputState::Find(GetEngine());
    if (!input)
        return "the engine has no input state to type with";
    if (const auto* type = std::get_if<TypeStep>(&action))
        input->InjectText(type->text);
    else
        input->InjectKey(std::get<KeyStep>(action).press);
    return {};
}

std::string ScriptPlayer::Screenshot(const std::string& file) {
    auto* graphics = Graphics::Find(GetEngine());
    if (!graphics)
        return "the engine draws no screen to take a screenshot of";
    std::string whyNot;
    if (!WriteScreenshot(graphics->GetScreen(), file, whyNot))
        return "cannot write screenshot " + file + ": " + whyNot;
    Log::Info("Screenshot written to " + file);
    return {};
}

bool ScriptPlayer::InputSettled() const {
    // Looked up each time: the input state may be gone while the engine shuts down.
    const auto* input = InputState::Find(GetEngine());
    return !input || !input->HasPendingEvents();
}

bool ScriptPlayer::IsActive(const std::string& path) const {
    const SceneObject* object = TapTarget::FindByPath(GetEngine(), path);
    return object && object->ActiveInHierarchy();
}

void ScriptPlayer::End(ScriptStatus outcome, std::string reason) {
    status = outcome;
    if (outcome == ScriptStatus::Failed) {
        failure = "Script " + DescribeCurrentStep() + ": " + reason;
        Log::Error(failure);
    } else {
        Log::Info("Script finished after " + std::to_string(script.steps.size()) + " steps");
    }
    if (quitWhenDone)
        GetEngine().Quit();
}

}  // namespace tollavex
