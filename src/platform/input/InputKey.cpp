#include "platform/input/InputKey.h"

#include <array>
#include <utility>

namespace tollavex {

namespace {

constexpr std::array<std::pair<InputKey, const char*>, 9> KEY_NAMES{{
    {InputKey::Backspace, "backspace"},
    {InputKey::Delete, "delete"},
    {InputKey::Left, "left"},
    {InputKey::Right, "right"},
    {InputKey::Home, "home"},
    {InputKey::End, "end"},
    {InputKey::Enter, "enter"},
    {InputKey::Escape, "escape"},
    {InputKey::SelectAll, "ctrl+a"},
}};

constexpr std::string_view SHIFT_PREFIX = "shift+";

}  // namespace

const char* KeyName(InputKey key) {
    for (const auto& [k, name] : KEY_NAMES)
        if (k == key)
            return name;
    return "unknown";
}

const char* KnownKeyNames() {
    return "backspace, delete, left, right, home, end, enter, escape, ctrl+a (each may follow "
           "\"shift+\")";
}

std::optional<KeyPress> KeyPress::Parse(std::string_view name) {
    KeyPress press;
    if (name.starts_with(SHIFT_PREFIX)) {
        press.shift = true;
        name.remove_prefix(SHIFT_PREFIX.size());
    }
    for (const auto& [key, keyName] : KEY_NAMES) {
        if (name == keyName) {
            press.key = key;
            return press;
        }
    }
    return std::nullopt;
}

std::string KeyPress::ToString() const {
    return (shift ? std::string(SHIFT_PREFIX) : std::string()) + KeyName(key);
}

}  // namespace tollavex
