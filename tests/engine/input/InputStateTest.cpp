/*
 * Feeds hand-built SDL events into InputState and checks what a single game frame then sees. The
 * InputState tests share one order: queue events with HandleEvent, call BeginFrame, then read
 * touches, buttons, keys, pads and window flags. Nothing queued is expected to show before that
 * BeginFrame, and edges such as a press or release last one frame. Positions go in as SDL gives
 * them, with y down, and are expected back in pixels with y measured up from the bottom of the
 * screen. Key names are tested apart, as plain parsing with no state.
 */
#include <engine/input/InputState.h>

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <optional>
#include <vector>

namespace engine::input {
namespace {

// SDL's own coordinates: origin top-left, y down; the default screen is 540 x 960.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The relative fields xrel and yrel are not filled in, so the deltas the tests expect have to come
// from the difference between absolute positions.
SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event KeyEvent(bool down, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// x and y are fractions of the window from 0 to 1, as SDL reports fingers, with y down. The
// default device only has to differ from SDL_MOUSE_TOUCHID, whose events are expected to be
// dropped.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// For a size change data1 and data2 carry the new width and height; the other kinds used here
// leave them at 0.
SDL_Event WindowEvent(Uint8 kind, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

// One frame: the events queued before its BeginFrame and the state expected after it. Phase,
// position and delta are compared only when touches is 1, so the Began in the last row is just a
// filler.
struct MouseTouchRow {
    std::vector<SDL_Event> events;
    int touches;
    TouchPhase phase;
    glm::vec2 position;
    glm::vec2 delta;
    bool down, held, up;
};

TEST(InputState, MouseActsAsOneTouchThroughItsPhases) {
    // The flip is 960 - y, so a press at SDL y 900 is expected at 60. The two motions of the third
    // frame fold into one Moved touch: {100, 60} to {130, 80} gives the delta {30, 20}. The
    // release carries a position of its own, so the Ended touch still shows the last step from y
    // 80 to 90.
    const std::vector<MouseTouchRow> frames{
        {{MouseButton(true, 100, 900)}, 1, TouchPhase::Began, {100, 60}, {0, 0}, true, true, false},
        {{}, 1, TouchPhase::Stationary, {100, 60}, {0, 0}, false, true, false},
        {{MouseMotion(110, 890), MouseMotion(130, 880)},
         1,
         TouchPhase::Moved,
         {130, 80},
         {30, 20},
         false,
         true,
         false},
        {{MouseButton(false, 130, 870)}, 1, TouchPhase::Ended, {130, 90}, {0, 10}, false, false, true},
        {{}, 0, TouchPhase::Began, {}, {}, false, false, false},
    };
    // One state lives through all rows, so each frame builds on the one before and the rows can't
    // be reordered.
    InputState state;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        const auto& row = frames[f];
        for (const auto& e : row.events) {
            state.HandleEvent(e);
        }
        state.BeginFrame();
        // This must be an ASSERT: with a wrong count the GetTouch(0) below could throw instead of
        // reporting a plain mismatch.
        ASSERT_EQ(state.touchCount(), row.touches);
        EXPECT_EQ(state.GetMouseButtonDown(0), row.down);
        EXPECT_EQ(state.GetMouseButton(0), row.held);
        EXPECT_EQ(state.GetMouseButtonUp(0), row.up);
        if (row.touches == 1) {
            const Touch& t = state.GetTouch(0);
            EXPECT_EQ(t.fingerId, 0);
            EXPECT_EQ(t.phase, row.phase);
            EXPECT_EQ(t.position, row.position);
            EXPECT_EQ(t.deltaPosition, row.delta);
            EXPECT_EQ(state.mousePosition(), row.position);
        }
    }
    // The last row left no touches, so even index 0 is out of range, and that is reported by an
    // exception rather than a dummy touch.
    EXPECT_THROW(state.GetTouch(0), std::out_of_range);
}

TEST(InputState, PressAndReleaseInOneFrameAreBothSeen) {
    InputState state;
    // A touch has one phase per frame, so Began and Ended can't both show in the same one. The
    // press is taken in the first frame and the release waits for the next.
    state.HandleEvent(MouseButton(true, 10, 10));
    state.HandleEvent(MouseButton(false, 10, 10));
    state.HandleEvent(KeyEvent(true, SDLK_SPACE));
    // The auto-repeat must neither count as a second press nor cost a frame: the key goes down in
    // the second frame and up in the third.
    state.HandleEvent(KeyEvent(true, SDLK_SPACE, true));
    state.HandleEvent(KeyEvent(false, SDLK_SPACE));

    state.BeginFrame();
    EXPECT_TRUE(state.GetMouseButtonDown(0));
    EXPECT_FALSE(state.GetMouseButtonUp(0));
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
    // Events behind the waiting release wait too, so the key stays untouched this frame.
    EXPECT_FALSE(state.GetKey(Key::Space));

    // The waiting mouse release is applied now, and the key press behind it. The key's own release
    // then has to wait in turn, because the key went down in this very frame.
    state.BeginFrame();
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(state.GetKeyDown(Key::Space));
    EXPECT_TRUE(state.GetKey(Key::Space));
    EXPECT_TRUE(state.anyKeyDown());

    state.BeginFrame();
    EXPECT_EQ(state.touchCount(), 0);
    EXPECT_TRUE(state.GetKeyUp(Key::Space));
    EXPECT_FALSE(state.GetKey(Key::Space));

    state.BeginFrame();
    EXPECT_FALSE(state.GetKeyUp(Key::Space));
    EXPECT_FALSE(state.GetKeyDown(Key::Space));
}

// Taps of one finger that arrive together (a long frame) each begin in that frame and end in the next; they
// hold back nothing behind them.
TEST(InputState, TapsArrivingInOneFrameAllBeginInItAndEndInTheNext) {
    InputState state;
    // SDL reports the same finger id 5 for all three taps, yet they must become three separate
    // touches with the ids 0, 1 and 2.
    for (int i = 0; i < 3; ++i) {
        state.HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
        state.HandleEvent(Finger(SDL_FINGERMOTION, 5, 0.5f, 0.25f));
        state.HandleEvent(Finger(SDL_FINGERUP, 5, 0.5f, 0.25f));
    }
    state.HandleEvent(KeyEvent(true, SDLK_SPACE));
    state.BeginFrame();
    ASSERT_EQ(state.touchCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(state.GetTouch(i).fingerId, i);
        EXPECT_EQ(state.GetTouch(i).phase, TouchPhase::Began);
    }
    // Unlike the mouse release in the test above, the waiting finger releases don't block the
    // queue, so a key behind them is seen at once.
    EXPECT_TRUE(state.GetKeyDown(Key::Space));

    state.BeginFrame();
    ASSERT_EQ(state.touchCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(state.GetTouch(i).phase, TouchPhase::Ended);
        // The end position includes the motion: 0.5 * 540 = 270 and 960 - 0.25 * 960 = 720.
        EXPECT_EQ(state.GetTouch(i).position, glm::vec2(270, 720));
    }
    state.BeginFrame();
    EXPECT_EQ(state.touchCount(), 0);
}

TEST(InputState, FingersGetSmallIdsAndFlippedPixelPositions) {
    InputState state;
    // SDL's large finger ids are mapped to small ones in order of arrival. The fractions become
    // pixels: 0.25 * 540 = 135 and 960 - 240 = 720, while y = 1.0 is the bottom edge and gives 0.
    state.HandleEvent(Finger(SDL_FINGERDOWN, 900, 0.25f, 0.25f));
    state.HandleEvent(Finger(SDL_FINGERDOWN, 901, 0.5f, 1.0f));
    // SDL's touch copy of a mouse click and its mouse copy of a touch never add touches.
    state.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.9f, 0.9f, SDL_MOUSE_TOUCHID));
    state.HandleEvent(MouseButton(true, 5, 5, SDL_TOUCH_MOUSEID));
    state.BeginFrame();
    ASSERT_EQ(state.touchCount(), 2);
    EXPECT_EQ(state.GetTouch(0).fingerId, 0);
    EXPECT_EQ(state.GetTouch(0).position, glm::vec2(135, 720));
    EXPECT_EQ(state.GetTouch(1).fingerId, 1);
    EXPECT_EQ(state.GetTouch(1).position, glm::vec2(270, 0));
    EXPECT_FALSE(state.GetMouseButton(0)) << "a finger is not also the mouse";

    state.HandleEvent(Finger(SDL_FINGERUP, 900, 0.25f, 0.25f));
    state.HandleEvent(Finger(SDL_FINGERMOTION, 901, 0.5f, 0.5f));
    state.BeginFrame();
    // A lifted finger keeps its place in the list for its last frame, so finger 901 is still at
    // index 1 here.
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(state.GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(state.GetTouch(1).deltaPosition, glm::vec2(0, 480));

    // The ended touch is dropped in this frame, so finger 901 moves down to index 0 but keeps
    // fingerId 1, while the new finger is appended with id 0. An index is therefore no identity;
    // follow a finger by its fingerId.
    state.HandleEvent(Finger(SDL_FINGERDOWN, 902, 0.0f, 0.0f));
    state.BeginFrame();
    ASSERT_EQ(state.touchCount(), 2);
    EXPECT_EQ(state.GetTouch(0).fingerId, 1);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(state.GetTouch(1).fingerId, 0);  // the lowest free id again
    EXPECT_EQ(state.GetTouch(1).phase, TouchPhase::Began);
}

TEST(InputState, ResizeChangesTheFlipAndFocusLossReleasesEverything) {
    InputState state;
    // The new size comes before the press in the queue, so the press is flipped with it: 600 - 100
    // = 500.
    state.HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600));
    state.HandleEvent(MouseButton(true, 10, 100));
    state.HandleEvent(KeyEvent(true, SDLK_LEFT));
    state.BeginFrame();
    EXPECT_EQ(state.screenSize(), glm::ivec2(800, 600));
    EXPECT_EQ(state.mousePosition(), glm::vec2(10, 500));

    // No key-up or button-up event follows; the state has to make the releases itself. The touch
    // ends as Canceled and not Ended, although the mouse button reports a normal release.
    state.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    state.BeginFrame();
    EXPECT_TRUE(state.GetKeyUp(Key::Left));
    EXPECT_FALSE(state.GetKey(Key::Left));
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Canceled);
    state.BeginFrame();
    EXPECT_EQ(state.touchCount(), 0);
}

TEST(InputState, OtherButtonsAndTheWheelAreNotTouches) {
    InputState state;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Two events in one frame add up, 1.5 + 1.5 = 3, and the fraction of the precise field must
    // survive.
    wheel.wheel.preciseY = 1.5f;
    state.HandleEvent(wheel);
    state.HandleEvent(wheel);
    state.HandleEvent(MouseButton(true, 0, 0, 0, SDL_BUTTON_RIGHT));
    state.BeginFrame();
    EXPECT_EQ(state.mouseScrollDelta(), glm::vec2(0, 3));
    // Buttons are numbered from 0 with the right one as 1, unlike SDL's own constants. An index
    // with no button behind it, such as 7, reads as false.
    EXPECT_TRUE(state.GetMouseButtonDown(1));
    EXPECT_FALSE(state.GetMouseButton(0));
    EXPECT_FALSE(state.GetMouseButton(7));
    EXPECT_EQ(state.touchCount(), 0);
    state.BeginFrame();
    // Scroll is a per-frame sum and starts again at zero, while a held button stays held.
    EXPECT_EQ(state.mouseScrollDelta(), glm::vec2(0, 0));
    EXPECT_TRUE(state.GetMouseButton(1));
}

TEST(InputState, GamepadButtonsAxesAndRemoval) {
    InputState state;
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.which = 42;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 42;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    axis.caxis.value = -32768;  // stick pushed forward
    // No device-added event is sent: the pad's first input is enough to list it.
    state.HandleEvent(button);
    state.HandleEvent(axis);
    state.BeginFrame();
    ASSERT_EQ(state.gamepadCount(), 1);
    const Gamepad& pad = state.GetGamepad(0);
    EXPECT_EQ(pad.id(), 42);
    EXPECT_TRUE(pad.GetButtonDown(GamepadButton::A));
    EXPECT_TRUE(state.GetGamepadButton(GamepadButton::A));
    // SDL's stick y grows downward, so the lowest raw value, full forward, must come out as +1.
    EXPECT_FLOAT_EQ(pad.GetAxis(GamepadAxis::LeftY), 1.0f);

    button.type = SDL_CONTROLLERBUTTONUP;
    state.HandleEvent(button);
    state.BeginFrame();
    EXPECT_TRUE(state.GetGamepadButtonUp(GamepadButton::A));
    EXPECT_FALSE(state.GetGamepad(0).GetButton(GamepadButton::A));

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 42;
    state.HandleEvent(removed);
    state.BeginFrame();
    EXPECT_EQ(state.gamepadCount(), 0);
    // Looking up a pad that is gone gives null, so callers have to check the result.
    EXPECT_EQ(state.FindGamepad(42), nullptr);
}

TEST(Key, NamesParseCaseInsensitivelyAndRoundTrip) {
    // Names ignore case and some keys have several spellings. Unknown names, the empty one
    // included, give nullopt rather than a default key.
    const std::vector<std::pair<std::string, std::optional<Key>>> rows{
        {"Escape", Key::Escape}, {"esc", Key::Escape},
        {"ENTER", Key::Return},  {"space", Key::Space},
        {"a", Key::A},           {"Z", Key::Z},
        {"7", Key::Alpha7},      {"alpha3", Key::Alpha3},
        {"f11", Key::F11},       {"LeftArrow", Key::Left},
        {"jump", std::nullopt},  {"", std::nullopt},
        {"F13", std::nullopt},   {"PageDown", Key::PageDown},
    };
    for (const auto& [name, key] : rows) {
        EXPECT_EQ(ParseKey(name), key) << name;
        if (key) {
            // The round trip compares keys and not strings, since an alias such as "esc" need not
            // be the name that KeyName returns.
            EXPECT_EQ(ParseKey(KeyName(*key)), key) << name;
        }
    }
}

TEST(InputState, AHiddenOrMinimisedWindowIsToldForOneFrameAndReleasesThePress) {
    for (const auto event : {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED}) {
        InputState state;
        state.HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600));
        state.HandleEvent(MouseButton(true, 10, 100));
        state.BeginFrame();
        EXPECT_FALSE(state.windowHidden());

        state.HandleEvent(WindowEvent(event));
        state.BeginFrame();
        EXPECT_TRUE(state.windowHidden());
        EXPECT_TRUE(state.GetMouseButtonUp(0));
        EXPECT_EQ(state.screenSize(), glm::ivec2(800, 600));
        state.BeginFrame();
        // The flag is a one-frame signal and not the window's current state: it drops again
        // although no shown or restored event has come. Code that reacts to it has to do so in
        // that frame.
        EXPECT_FALSE(state.windowHidden());
    }
}

}  // namespace
}  // namespace engine::input
