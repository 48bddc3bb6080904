#include "platform/input/InputState.h"

#include <cmath>
#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace tollavex {

namespace {

// Well-formed UTF-8 as the standard defines it: shortest forms only, no surrogates, at most
// U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        int length = 0;
        uint32_t low = 0;
        uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, low = 0x80, code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, low = 0x800, code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, low = 0x10000, code = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < low || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

}  // namespace

InputState::InputState(Engine& engine) : engine(engine) {
    if (engine.GetService<InputState>()) {
        Log::Error("The engine already has an InputState; this one stays idle");
        return;
    }
    engine.SetService<InputState>(this);
    hookId = engine.AddInputHook([this] { BeginFrame(); });
}

InputState::~InputState() {
    if (hookId == 0)
        return;
    engine.RemoveHook(hookId);
    engine.SetService<InputState>(nullptr);
}

InputState* InputState::Find(const Engine& engine) {
    return engine.GetService<InputState>();
}

bool InputState::WasKeyPressedThisFrame(InputKey key) const {
    for (const auto& input : keyboardThisFrame)
        if (const auto* press = std::get_if<KeyPress>(&input); press && press->key == key)
            return true;
    return false;
}

void InputState::InjectPointerDown(Vector2 position) {
    queue.push_back(PointerEvent{PointerChange::Down, position});
}
void InputState::InjectPointerUp(Vector2 position) {
    queue.push_back(PointerEvent{PointerChange::Up, position});
}
void InputState::InjectPointerMove(Vector2 position) {
    queue.push_back(PointerEvent{PointerChange::Move, position});
}
void InputState::InjectScroll(Vector2 delta) {
    queue.push_back(PointerEvent{PointerChange::Scroll, delta});
}

void InputState::InjectPinch(float scale) {
    if (!(scale > 0) || !std::isfinite(scale))
        return;
    queue.push_back(PointerEvent{PointerChange::Pinch, {scale, 0}});
}

void InputState::InjectText(std::string_view utf8) {
    if (utf8.empty())
        return;
    if (!IsValidUtf8(utf8)) {
        Log::Warning("Typed text dropped: it is not valid UTF-8");
        return;
    }
    queue.push_back(KeyboardInput{std::string(utf8)});
}

void InputState::InjectKey(KeyPress press) {
    queue.push_back(KeyboardInput{press});
}

void InputState::InjectDroppedFile(std::string path) {
    queue.push_back(DroppedFile{std::move(path)});
}

void InputState::BeginFrame() {
    droppedThisFrame.clear();
    pressedThisFrame = false;
    releasedThisFrame = false;
    scrollThisFrame = {};
    pinchThisFrame = 1;
    textThisFrame.clear();
    keyboardThisFrame.clear();
    bool changedThisFrame = false;
    while (!queue.empty()) {
        if (auto* pointer = std::get_if<PointerEvent>(&queue.front())) {
            if (!Apply(*pointer, changedThisFrame))
                break;
        } else if (auto* dropped = std::get_if<DroppedFile>(&queue.front())) {
            droppedThisFrame.push_back(std::move(dropped->path));
        } else {
            auto& input = std::get<KeyboardInput>(queue.front());
            if (const auto* text = std::get_if<std::string>(&input))
                textThisFrame += *text;
            keyboardThisFrame.push_back(std::move(input));
        }
        queue.pop_front();
    }
}

bool InputState::Apply(const PointerEvent& event, bool& changedThisFrame) {
    // After this frame's press or release, even a move or a scroll waits: the frame keeps the
    // position the change happened at.
    if (changedThisFrame)
        return false;
    if (event.change == PointerChange::Scroll) {
        scrollThisFrame = scrollThisFrame + event.value;
        return true;
    }
    if (event.change == PointerChange::Pinch) {
        pinchThisFrame *= event.value.x;
        return true;
    }
    pointerPosition = event.value;
    // A second press while held, or a release while up, is only a move.
    if (event.change == PointerChange::Down && !held) {
        held = true;
        pressedThisFrame = true;
        changedThisFrame = true;
    } else if (event.change == PointerChange::Up && held) {
        held = false;
        releasedThisFrame = true;
        changedThisFrame = true;
    }
    return true;
}

}  // namespace tollavex
