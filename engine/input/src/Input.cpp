/*
 * Holds the one process-wide pointer behind the static queries; it does not own the state, so it
 * must be cleared before that state is destroyed.
 */
#include <engine/input/Input.h>

namespace engine::input {
namespace {

InputState* g_current = nullptr;

}  // namespace

void Input::SetCurrent(InputState* state) {
    g_current = state;
}

void Input::HandleEvent(const SDL_Event& event) {
    if (g_current != nullptr) {
        g_current->HandleEvent(event);
    }
}

InputState& Input::current() {
    if (g_current != nullptr) {
        return *g_current;
    }
    static InputState empty;  // never fed, so it stays empty
    return empty;
}

}  // namespace engine::input
