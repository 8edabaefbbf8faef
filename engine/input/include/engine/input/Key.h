#pragma once

#include <SDL2/SDL_keycode.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::input {

// A keyboard key. The values are SDL key codes (layout-aware), so every key SDL reports can be queried;
// the named ones are those the game and input scripts use.
enum class Key : std::int32_t {
    None = SDLK_UNKNOWN,
    Escape = SDLK_ESCAPE,
    Return = SDLK_RETURN,
    Space = SDLK_SPACE,
    Tab = SDLK_TAB,
    Backspace = SDLK_BACKSPACE,
    Delete = SDLK_DELETE,
    Insert = SDLK_INSERT,
    Home = SDLK_HOME,
    End = SDLK_END,
    PageUp = SDLK_PAGEUP,
    PageDown = SDLK_PAGEDOWN,
    Left = SDLK_LEFT,
    Right = SDLK_RIGHT,
    Up = SDLK_UP,
    Down = SDLK_DOWN,
    LeftShift = SDLK_LSHIFT,
    RightShift = SDLK_RSHIFT,
    LeftControl = SDLK_LCTRL,
    RightControl = SDLK_RCTRL,
    LeftAlt = SDLK_LALT,
    RightAlt = SDLK_RALT,
    KeypadEnter = SDLK_KP_ENTER,
    Minus = SDLK_MINUS,
    Equals = SDLK_EQUALS,
    Comma = SDLK_COMMA,
    Period = SDLK_PERIOD,
    Slash = SDLK_SLASH,
    Alpha0 = SDLK_0,
    Alpha1 = SDLK_1,
    Alpha2 = SDLK_2,
    Alpha3 = SDLK_3,
    Alpha4 = SDLK_4,
    Alpha5 = SDLK_5,
    Alpha6 = SDLK_6,
    Alpha7 = SDLK_7,
    Alpha8 = SDLK_8,
    Alpha9 = SDLK_9,
    A = SDLK_a,
    B = SDLK_b,
    C = SDLK_c,
    D = SDLK_d,
    E = SDLK_e,
    F = SDLK_f,
    G = SDLK_g,
    H = SDLK_h,
    I = SDLK_i,
    J = SDLK_j,
    K = SDLK_k,
    L = SDLK_l,
    M = SDLK_m,
    N = SDLK_n,
    O = SDLK_o,
    P = SDLK_p,
    Q = SDLK_q,
    R = SDLK_r,
    S = SDLK_s,
    T = SDLK_t,
    U = SDLK_u,
    V = SDLK_v,
    W = SDLK_w,
    X = SDLK_x,
    Y = SDLK_y,
    Z = SDLK_z,
    F1 = SDLK_F1,
    F2 = SDLK_F2,
    F3 = SDLK_F3,
    F4 = SDLK_F4,
    F5 = SDLK_F5,
    F6 = SDLK_F6,
    F7 = SDLK_F7,
    F8 = SDLK_F8,
    F9 = SDLK_F9,
    F10 = SDLK_F10,
    F11 = SDLK_F11,
    F12 = SDLK_F12,
};

// The key named `name`, case-insensitively ("Escape", "esc", "Enter", "LeftArrow", "a", "5", "F3", ...);
// nothing for an unknown name. Works without SDL being initialised.
std::optional<Key> ParseKey(std::string_view name);

// The canonical name of a named key (the enumerator's name), else "Key <code>".
std::string KeyName(Key key);

}  // namespace engine::input
