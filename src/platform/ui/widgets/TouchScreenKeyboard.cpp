#include "platform/ui/widgets/TouchScreenKeyboard.h"

#include "platform/engine/Engine.h"

namespace tollavex {

TouchScreenKeyboard* TouchScreenKeyboard::Find(const Engine& engine) {
    return engine.GetService<TouchScreenKeyboard>();
}

}  // namespace tollavex
