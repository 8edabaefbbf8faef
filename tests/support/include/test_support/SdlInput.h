#pragma once

#include <SDL.h>

#include <glm/vec2.hpp>

namespace doorzone::test {

// Real SDL events for a window, pushed onto SDL's queue as a player's device would: the event pump of the
// window under test reads them on its next frame. Each returns false (SDL_GetError says why) when SDL
// refused the event.

// A mouse motion (SDL_MOUSEMOTION) or a left-button press or release (SDL_MOUSEBUTTONDOWN/UP) at `at`,
// in window units with the origin at the top-left.
bool PushMouse(Uint32 windowId, Uint32 type, glm::vec2 at);
// A key going down or up.
bool PushKey(Uint32 windowId, SDL_Keycode key, bool down);

}  // namespace doorzone::test
