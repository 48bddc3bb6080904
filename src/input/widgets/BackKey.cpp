#include "input/widgets/BackKey.h"

#include "input/widgets/ModalDialog.h"
#include "platform/input/InputState.h"
#include "platform/ui/widgets/InputField.h"

namespace tollavex {

bool BackKey::WasPressed(Engine& engine) {
    const InputState* input = InputState::Find(engine);
    const ModalDialog* dialog = FindModalDialog();
    const bool pressed = input && !(dialog && dialog->TakesKeys()) && !fieldFocusedLastFrame &&
                         input->WasKeyPressedThisFrame(InputKey::Escape);
    fieldFocusedLastFrame = InputField::GetFocused(engine) != nullptr;
    return pressed;
}

}  // namespace tollavex
