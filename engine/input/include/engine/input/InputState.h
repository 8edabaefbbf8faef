#pragma once

#include <engine/input/Gamepad.h>
#include <engine/input/Key.h>
#include <engine/input/Touch.h>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>
#include <glm/vec2.hpp>

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <unordered_set>
#include <vector>

namespace engine::input {

// The input of one frame, built from SDL events (from the window's event pump or an input script).
//
// Coordinates: window pixels with the origin at the bottom-left corner and y up, as a game engine
// reports them; SDL's top-left y is flipped with the screen height (SetScreenSize, window resize events).
//
// Frames: events handed to HandleEvent are queued; BeginFrame applies them in order and the result is the
// state until the next BeginFrame. An event that would undo a change already made in this frame (a key or
// button released in the frame it went down) waits, with every event after it, for the next BeginFrame, so
// no press, release or touch phase is ever lost. A finger lifted in the frame its touch began ends at the
// next BeginFrame without holding anything back: taps that arrive together (a long frame on a slow
// device) all begin in one frame and all end in the next, however many there are.
//
// SDL's mouse copies of touch-screen fingers are dropped: a finger is a touch, not also a mouse.
//
// Main thread only.
class InputState {
  public:
    InputState();
    ~InputState();
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    // Queues one SDL event; events of no interest to input are ignored.
    void HandleEvent(const SDL_Event& event);
    // Starts a new frame: ends last frame's transitions and applies the queued events.
    void BeginFrame();

    // Size of the window in SDL's window units; default 540 x 960. Resize events update it.
    void SetScreenSize(int width, int height);
    glm::ivec2 screenSize() const { return screen_; }

    // Touches of this frame, in the order their fingers went down; the mouse's left button is one of them.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The i-th touch (0 <= i < touchCount()).
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }

    // Mouse buttons: 0 left, 1 right, 2 middle. Held / went down this frame / went up this frame.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    glm::vec2 mousePosition() const { return mouse_; }
    // Mouse movement since the previous frame.
    glm::vec2 mouseDelta() const { return mouse_ - mouseAtFrameStart_; }
    // Wheel movement this frame (y positive away from the user).
    glm::vec2 mouseScrollDelta() const { return scroll_; }

    bool GetKey(Key key) const { return keysHeld_.contains(Code(key)); }
    bool GetKeyDown(Key key) const { return keysDown_.contains(Code(key)); }
    bool GetKeyUp(Key key) const { return keysUp_.contains(Code(key)); }
    // True when some key went down this frame.
    bool anyKeyDown() const { return !keysDown_.empty(); }
    // The window was hidden or minimised in this frame (in a browser: the tab went to the background).
    bool windowHidden() const { return windowHidden_; }

    // Connected game controllers in the order they connected.
    int gamepadCount() const { return static_cast<int>(gamepads_.size()); }
    const Gamepad& GetGamepad(int index) const;
    // The controller with SDL instance id `id`, or null.
    const Gamepad* FindGamepad(std::int32_t id) const;
    // Button held on any controller (and likewise for down / up this frame).
    bool GetGamepadButton(GamepadButton button) const;
    bool GetGamepadButtonDown(GamepadButton button) const;
    bool GetGamepadButtonUp(GamepadButton button) const;

    // Number of BeginFrame calls so far.
    std::int64_t frame() const { return frame_; }

  private:
    struct TouchSlot {
        Touch touch;
        std::int64_t sdlTouch = 0;
        std::int64_t sdlFinger = 0;
        bool isMouse = false;
        glm::vec2 startOfFrame{0.0f};
        // Lifted in the frame it began, here: it ends at the next BeginFrame and takes no more events.
        std::optional<glm::vec2> liftedAt;
    };

    static std::int32_t Code(Key key) { return static_cast<std::int32_t>(key); }
    // Applies one event; false when it must wait for the next frame (nothing changed then).
    bool Apply(const SDL_Event& event);
    bool ApplyMouseButton(const SDL_MouseButtonEvent& e, bool down);
    bool ApplyFinger(const SDL_TouchFingerEvent& e);
    bool ApplyGamepadButton(std::int32_t id, int button, bool down);
    void ApplyGamepadAxis(std::int32_t id, int axis, std::int16_t value);
    void ConnectGamepad(int deviceIndex);
    void DisconnectGamepad(std::int32_t id);
    void ReleaseEverything();
    Gamepad& GamepadFor(std::int32_t id);
    glm::vec2 FromSdl(float x, float y) const;
    int FreeFingerId() const;
    TouchSlot* FindSlot(bool isMouse, std::int64_t sdlTouch, std::int64_t sdlFinger);
    void BeginTouch(TouchSlot slot, glm::vec2 position);
    void MoveTouch(TouchSlot& slot, glm::vec2 position);
    void EndTouch(TouchSlot& slot, TouchPhase phase);
    void RebuildTouchList();

    std::deque<SDL_Event> queue_;
    glm::ivec2 screen_{540, 960};
    std::int64_t frame_ = 0;

    std::vector<TouchSlot> slots_;
    std::vector<Touch> touches_;

    std::uint32_t mouseHeld_ = 0, mouseDown_ = 0, mouseUp_ = 0;
    bool windowHidden_ = false;
    glm::vec2 mouse_{0.0f}, mouseAtFrameStart_{0.0f}, scroll_{0.0f};

    std::unordered_set<std::int32_t> keysHeld_, keysDown_, keysUp_;

    std::vector<Gamepad> gamepads_;
    std::map<std::int32_t, SDL_GameController*> opened_;
};

}  // namespace engine::input
