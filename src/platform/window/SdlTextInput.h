#pragma once

#include "platform/ui/widgets/TouchScreenKeyboard.h"

namespace tollavex {

// The desktop's keyboard for input fields: SDL's text input, on while a field is focused, so
// typing elsewhere in the window never turns into text. Needs SDL's video to be open.
class SdlTextInput : public TouchScreenKeyboard {
  public:
    void Open() override;
    void Close() override;
    bool IsOpen() const override;
};

}  // namespace tollavex
