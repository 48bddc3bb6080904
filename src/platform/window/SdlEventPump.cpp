#include "platform/window/SdlEventPump.h"

#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"
#include "platform/window/DesktopWindow.h"

namespace tollavex {

SdlEventPump::SdlEventPump(DesktopWindow& window, InputState& input, Engine& engine)
    : window(window), input(input), engine(engine) {}

bool SdlEventPump::Pump(int surfaceWidth, int surfaceHeight) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event, surfaceWidth, surfaceHeight);
    return !quit;
}

std::optional<InputKey> SdlEventPump::KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return InputKey::Backspace;
        case SDLK_DELETE:
            return InputKey::Delete;
        case SDLK_LEFT:
            return InputKey::Left;
        case SDLK_RIGHT:
            return InputKey::Right;
        case SDLK_HOME:
            return InputKey::Home;
        case SDLK_END:
            return InputKey::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return InputKey::Enter;
        case SDLK_ESCAPE:
            return InputKey::Escape;
        default:
            return std::nullopt;
    }
}

void SdlEventPump::Handle(const SDL_Event& event, int surfaceWidth, int surfaceHeight) {
    auto toScreen = [&](int x, int y) {
        lastPosition = window.LayoutFor(surfaceWidth, surfaceHeight).WindowToScreenPoint(x, y);
        return lastPosition;
    };
    switch (event.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT)
                break;
            buttonDown = true;
            input.InjectPointerDown(toScreen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT)
                break;
            buttonDown = false;
            input.InjectPointerUp(toScreen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            input.InjectPointerMove(toScreen(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            const float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.InjectScroll(
                {event.wheel.preciseX * direction, event.wheel.preciseY * direction});
            break;
        }
        // The first finger also arrives as the mouse; the fingers together make the pinch.
        case SDL_FINGERDOWN:
            pinch.Down(event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y});
            break;
        case SDL_FINGERUP:
            pinch.Up(event.tfinger.fingerId);
            break;
        case SDL_FINGERMOTION:
            if (auto scale = pinch.Move(event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y}))
                input.InjectPinch(*scale);
            break;
        case SDL_DROPFILE:
            if (event.drop.file) {
                input.InjectDroppedFile(event.drop.file);
                SDL_free(event.drop.file);
            }
            break;
        case SDL_TEXTINPUT:
            input.InjectText(event.text.text);
            break;
        case SDL_KEYDOWN:
            // Held keys repeat, as they do in a text field.
            if (event.key.keysym.sym == SDLK_a && (event.key.keysym.mod & KMOD_CTRL) != 0)
                input.InjectKey(InputKey::SelectAll);
            else if (auto key = KeyOf(event.key.keysym.sym))
                input.InjectKey(KeyPress{*key, (event.key.keysym.mod & KMOD_SHIFT) != 0});
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != window.GetWindowId())
                break;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                engine.SetApplicationFocus(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The release may never come to an unfocused window: end the touch where it was.
                if (buttonDown)
                    input.InjectPointerUp(lastPosition);
                buttonDown = false;
                engine.SetApplicationFocus(false);
            }
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                quit = true;
            break;
        default:
            break;
    }
}

}  // namespace tollavex
