/*
 * Builds zeroed SDL events, fills in the fields for their kind and pushes them onto SDL's queue.
 */
#include <test_support/SdlInput.h>

namespace doorzone::test {

bool PushMouse(Uint32 windowId, Uint32 type, glm::vec2 at) {
    SDL_Event e{};
    e.type = type;
    // The event is a union, so only the member matching the type may be filled; anything but
    // motion is treated as a left-button event.
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = windowId;
        e.motion.x = static_cast<int>(at.x);
        e.motion.y = static_cast<int>(at.y);
    } else {
        e.button.windowID = windowId;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
    }
    // SDL answers 0 for a filtered event and a negative value for an error; both become false.
    return SDL_PushEvent(&e) == 1;
}

bool PushKey(Uint32 windowId, SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = windowId;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return SDL_PushEvent(&e) == 1;
}

}  // namespace doorzone::test
