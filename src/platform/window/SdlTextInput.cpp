#include "platform/window/SdlTextInput.h"

#include <SDL.h>

namespace tollavex {

void SdlTextInput::Open() {
    SDL_StartTextInput();
}

void SdlTextInput::Close() {
    SDL_StopTextInput();
}

bool SdlTextInput::IsOpen() const {
    return SDL_IsTextInputActive() == SDL_TRUE;
}

}  // namespace tollavex
