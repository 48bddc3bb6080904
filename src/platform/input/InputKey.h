#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tollavex {

// The editing keys an input field reacts to; everything else typed arrives as text.
enum class InputKey { Backspace, Delete, Left, Right, Home, End, Enter, Escape, SelectAll };

// One press of an editing key; shift extends the selection with the caret keys.
struct KeyPress {
    InputKey key = InputKey::Enter;
    bool shift = false;

    // "enter", "left", "shift+left", "ctrl+a"...: the lower-case key name, optionally after
    // "shift+".
    static std::optional<KeyPress> Parse(std::string_view name);
    std::string ToString() const;

    friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

const char* KeyName(InputKey key);
// The names KeyPress::Parse accepts, for messages.
const char* KnownKeyNames();

}  // namespace tollavex
