/*
 * Turns queued SDL events into a per-frame picture of keys, mouse, touches and gamepads.
 * HandleEvent only stores events; BeginFrame clears last frame's down and up marks and then
 * applies the queue in order. Apply may refuse an event whose effect would hide an earlier one of
 * the same frame, such as a release right after its press; that event and all behind it wait for
 * the next frame. The query methods read the result, which stays the same until the next
 * BeginFrame apart from the destructor's and SetScreenSize's own work.
 */
#include <engine/input/InputState.h>

#include <engine/core/Log.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine::input {
namespace {

// Buttons 0 to 2 are the lowest three bits of the held, down and up masks.
constexpr int kMouseButtons = 3;

// SDL numbers buttons 1 (left), 2 (middle), 3 (right); the game asks for 0 left, 1 right, 2 middle.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// An index outside the range reads as not pressed; the test comes first because shifting by a
// negative or too large amount is undefined.
bool Bit(std::uint32_t mask, int index) {
    return index >= 0 && index < kMouseButtons && (mask >> index) & 1u;
}

// SDL's range is lopsided: -32768 / 32767 is slightly below -1, hence the clamp. SDL's stick y
// grows downwards, so both y axes are negated to make up positive: -32768 on the left stick's y
// gives 1.
float NormalisedAxis(int axis, std::int16_t value) {
    const float v = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
    if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) {
        return -v;
    }
    return v;
}

}  // namespace

InputState::InputState() = default;

// The controllers are closed only while the subsystem runs; shutting it down ends the life of
// their handles, and closing them afterwards would touch freed memory.
InputState::~InputState() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        for (auto& [id, controller] : opened_) {
            SDL_GameControllerClose(controller);
        }
    }
}

// A size with a zero or negative side is ignored and the last usable one kept, since positions are
// computed from it.
void InputState::SetScreenSize(int width, int height) {
    if (width > 0 && height > 0) {
        screen_ = {width, height};
    }
}

// Copies the events that matter and changes no other state, so nothing is visible before
// BeginFrame.
void InputState::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            queue_.push_back(event);
            break;
        case SDL_WINDOWEVENT:
            // Size changes go through the same queue as the pointer events, so a click queued
            // before a resize is still converted with the old height.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESIZED ||
                event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                event.window.event == SDL_WINDOWEVENT_HIDDEN ||
                event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                queue_.push_back(event);
            }
            break;
        default:
            break;
    }
}

void InputState::BeginFrame() {
    ++frame_;
    // Finished touches have had their one frame in the list. They must go before the loop below,
    // which would otherwise set them back to Stationary.
    std::erase_if(slots_, [](const TouchSlot& s) {
        return s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled;
    });
    for (auto& slot : slots_) {
        slot.touch.phase = TouchPhase::Stationary;
        slot.touch.deltaPosition = glm::vec2(0.0f);
        slot.startOfFrame = slot.touch.position;
        // This finger went down and up within the previous frame, which showed it as Began; its
        // lift is delivered now, at the position stored then.
        if (slot.liftedAt) {
            MoveTouch(slot, *slot.liftedAt);
            EndTouch(slot, TouchPhase::Ended);
        }
    }
    mouseDown_ = mouseUp_ = 0;
    windowHidden_ = false;
    mouseAtFrameStart_ = mouse_;
    scroll_ = glm::vec2(0.0f);
    keysDown_.clear();
    keysUp_.clear();
    for (auto& pad : gamepads_) {
        pad.down_.reset();
        pad.up_.reset();
    }
    // An event leaves the queue only once applied. For one key going down, up and down again in a
    // single frame, the first frame sees the press, the second the release and the third the new
    // press. Refusals depend on marks cleared above, so the front event is accepted at the start
    // of a frame and the queue cannot get stuck.
    while (!queue_.empty() && Apply(queue_.front())) {
        queue_.pop_front();
    }
    RebuildTouchList();
}

// Returns false to hold the event back for the next frame. A refusal must leave the state
// untouched, because the same event is applied again later.
bool InputState::Apply(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: {
            // Auto-repeat of a held key is not a new press.
            if (event.key.repeat != 0) {
                return true;
            }
            const auto code = static_cast<std::int32_t>(event.key.keysym.sym);
            if (keysUp_.contains(code)) {
                return false;
            }
            // Only a key that was not yet held gets a down mark, so a duplicate press has no
            // effect.
            if (keysHeld_.insert(code).second) {
                keysDown_.insert(code);
            }
            return true;
        }
        case SDL_KEYUP: {
            const auto code = static_cast<std::int32_t>(event.key.keysym.sym);
            if (keysDown_.contains(code)) {
                return false;
            }
            // A key already let go by ReleaseEverything is no longer held, so its late release
            // adds no second up mark.
            if (keysHeld_.erase(code) != 0) {
                keysUp_.insert(code);
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            // This is SDL's mouse copy of a finger, which arrives as a finger event as well.
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return true;
            }
            mouse_ = FromSdl(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            // The mouse has a touch only while its left button is held; otherwise just the pointer
            // moves.
            if (auto* slot = FindSlot(true, 0, 0)) {
                MoveTouch(*slot, mouse_);
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
            return ApplyMouseButton(event.button, true);
        case SDL_MOUSEBUTTONUP:
            return ApplyMouseButton(event.button, false);
        case SDL_MOUSEWHEEL: {
            glm::vec2 delta(event.wheel.preciseX, event.wheel.preciseY);
            // With a flipped wheel SDL reports opposite signs; negating them gives the same
            // direction on every system. Several wheel events in a frame add up.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                delta = -delta;
            }
            scroll_ += delta;
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return ApplyFinger(event.tfinger);
        // For an added device `which` is a device index, while for a removed one it is the
        // instance id; the two must not be mixed.
        case SDL_CONTROLLERDEVICEADDED:
            ConnectGamepad(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            DisconnectGamepad(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return ApplyGamepadButton(event.cbutton.which, event.cbutton.button,
                                      event.type == SDL_CONTROLLERBUTTONDOWN);
        case SDL_CONTROLLERAXISMOTION:
            ApplyGamepadAxis(event.caxis.which, event.caxis.axis, event.caxis.value);
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                const bool beganThisFrame = std::any_of(slots_.begin(), slots_.end(), [](const TouchSlot& s) {
                    return s.touch.phase == TouchPhase::Began;
                });
                // Losing focus waits a frame if a key, mouse button or touch began in this one, so
                // that the press is seen before it is released or cancelled.
                if (!keysDown_.empty() || mouseDown_ != 0 || beganThisFrame) {
                    return false;
                }
                ReleaseEverything();
            } else if (event.window.event == SDL_WINDOWEVENT_HIDDEN ||
                       event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                // Hiding does not wait: everything is released at once, so a key pressed in this
                // frame can show both its down and its up mark.
                windowHidden_ = true;
                ReleaseEverything();
            } else {
                SetScreenSize(event.window.data1, event.window.data2);
            }
            return true;
        default:
            return true;
    }
}

bool InputState::ApplyMouseButton(const SDL_MouseButtonEvent& e, bool down) {
    // SDL's copy of a touch-screen finger, its position rounded down to whole pixels: the finger's own
    // touch is the press, and a copy a pixel off would look like a second one.
    const int index = ButtonIndex(e.button);
    if (index < 0 || e.which == SDL_TOUCH_MOUSEID) {
        return true;
    }
    const std::uint32_t bit = 1u << index;
    // Refuses a press after a release of the same button in this frame, and the reverse. This
    // stands before `mouse_` is changed, so the pointer does not jump ahead to an event that is
    // still waiting.
    if ((down && (mouseUp_ & bit) != 0) || (!down && (mouseDown_ & bit) != 0)) {
        return false;
    }
    mouse_ = FromSdl(static_cast<float>(e.x), static_cast<float>(e.y));
    const bool wasHeld = (mouseHeld_ & bit) != 0;
    // A repeated press or release moves the pointer but makes no new mark and no second touch.
    if (down == wasHeld) {
        return true;
    }
    if (down) {
        mouseHeld_ |= bit;
        mouseDown_ |= bit;
    } else {
        mouseHeld_ &= ~bit;
        mouseUp_ |= bit;
    }
    // Only the left button acts as a finger. Its touch takes its final position before it ends.
    if (index == 0) {
        if (down) {
            TouchSlot slot;
            slot.isMouse = true;
            BeginTouch(slot, mouse_);
        } else if (auto* slot = FindSlot(true, 0, 0)) {
            MoveTouch(*slot, mouse_);
            EndTouch(*slot, TouchPhase::Ended);
        }
    }
    return true;
}

bool InputState::ApplyFinger(const SDL_TouchFingerEvent& e) {
    // SDL's touch copies of mouse clicks: the mouse already is a touch.
    if (e.touchId == SDL_MOUSE_TOUCHID) {
        return true;
    }
    // SDL gives finger positions as fractions of the window with y down. In an 800 by 600 window,
    // (0.25, 0.25) becomes (200, 450).
    const glm::vec2 position(e.x * static_cast<float>(screen_.x),
                             (1.0f - e.y) * static_cast<float>(screen_.y));
    TouchSlot* slot = FindSlot(false, e.touchId, e.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        if (slot == nullptr) {
            TouchSlot fresh;
            fresh.sdlTouch = e.touchId;
            fresh.sdlFinger = e.fingerId;
            BeginTouch(fresh, position);
        }
        return true;
    }
    // Motion or lift of a finger without a live touch is dropped, for instance after its touch was
    // cancelled by a loss of focus.
    if (slot == nullptr) {
        return true;
    }
    if (e.type == SDL_FINGERUP) {
        // A quick tap stores its lift instead of refusing the event, so other fingers' events are
        // not held up. FindSlot skips such a slot, so the same finger coming down again in this
        // frame starts a separate touch.
        if (slot->touch.phase == TouchPhase::Began) {
            slot->liftedAt = position;
            return true;
        }
        MoveTouch(*slot, position);
        EndTouch(*slot, TouchPhase::Ended);
        return true;
    }
    MoveTouch(*slot, position);
    return true;
}

bool InputState::ApplyGamepadButton(std::int32_t id, int button, bool down) {
    if (button < 0 || button >= static_cast<int>(GamepadButton::Count)) {
        return true;
    }
    Gamepad& pad = GamepadFor(id);
    const auto index = static_cast<std::size_t>(button);
    // As with keys, a button's press and release never share a frame; the later event waits.
    if ((down && pad.up_.test(index)) || (!down && pad.down_.test(index))) {
        return false;
    }
    if (pad.held_.test(index) == down) {
        return true;
    }
    pad.held_.set(index, down);
    (down ? pad.down_ : pad.up_).set(index);
    return true;
}

// Never holds the queue back: an axis has no down or up marks, so the latest value simply replaces
// the one before.
void InputState::ApplyGamepadAxis(std::int32_t id, int axis, std::int16_t value) {
    if (axis < 0 || axis >= static_cast<int>(GamepadAxis::Count)) {
        return;
    }
    GamepadFor(id).axes_[static_cast<std::size_t>(axis)] = NormalisedAxis(axis, value);
}

void InputState::ConnectGamepad(int deviceIndex) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        core::Log().warn("Cannot open game controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    const std::int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // Handles are stored by instance id, which stays with the pad, unlike the device index used to
    // open it.
    if (opened_.contains(id)) {
        SDL_GameControllerClose(controller);  // SDL counts opens; keep one.
        return;
    }
    opened_[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    auto it =
        std::find_if(gamepads_.begin(), gamepads_.end(), [id](const Gamepad& p) { return p.id() == id; });
    // GamepadFor may already have made an entry for this id; it is kept along with its button
    // state.
    if (it == gamepads_.end()) {
        gamepads_.emplace_back(id, name != nullptr ? name : "Gamepad " + std::to_string(id));
    }
    core::Log().info("Game controller connected: {}", name != nullptr ? name : "unnamed");
}

// Handle and pad entry are looked up separately, since a pad created by GamepadFor has no handle.
// Removing a pad shifts the index of those after it, while their ids stay the same.
void InputState::DisconnectGamepad(std::int32_t id) {
    if (auto it = opened_.find(id); it != opened_.end()) {
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
            SDL_GameControllerClose(it->second);
        }
        opened_.erase(it);
    }
    auto it =
        std::find_if(gamepads_.begin(), gamepads_.end(), [id](const Gamepad& p) { return p.id() == id; });
    if (it != gamepads_.end()) {
        core::Log().info("Game controller disconnected: {}", it->name());
        gamepads_.erase(it);
    }
}

// Creates the pad on first use, so input for an id that was never opened still counts. Use the
// reference straight away, as adding or removing pads can invalidate it.
Gamepad& InputState::GamepadFor(std::int32_t id) {
    auto it =
        std::find_if(gamepads_.begin(), gamepads_.end(), [id](const Gamepad& p) { return p.id() == id; });
    if (it != gamepads_.end()) {
        return *it;
    }
    return gamepads_.emplace_back(id, "Gamepad " + std::to_string(id));
}

// Marks what is held as released before clearing it, so that code waiting for an up mark gets one.
// Touches that already ended normally keep that phase; the others become Canceled.
void InputState::ReleaseEverything() {
    for (const auto code : keysHeld_) {
        keysUp_.insert(code);
    }
    keysHeld_.clear();
    mouseUp_ |= mouseHeld_;
    mouseHeld_ = 0;
    for (auto& slot : slots_) {
        if (slot.touch.phase != TouchPhase::Ended) {
            EndTouch(slot, TouchPhase::Canceled);
        }
    }
    for (auto& pad : gamepads_) {
        pad.up_ |= pad.held_;
        pad.held_.reset();
    }
}

// Flips y from SDL's top-left origin to the bottom-left: at a height of 600, y 100 becomes 500.
glm::vec2 InputState::FromSdl(float x, float y) const {
    return {x, static_cast<float>(screen_.y) - y};
}

// Finished touches keep their id until the next BeginFrame removes them. With ids 0 and 2 taken,
// the result is 1.
int InputState::FreeFingerId() const {
    int id = 0;
    while (std::any_of(slots_.begin(), slots_.end(),
                       [id](const TouchSlot& s) { return s.touch.fingerId == id; })) {
        ++id;
    }
    return id;
}

// Finds a touch that can still change, passing over those that ended, were cancelled or have a
// stored lift. For the mouse the two SDL ids are ignored.
InputState::TouchSlot* InputState::FindSlot(bool isMouse, std::int64_t sdlTouch, std::int64_t sdlFinger) {
    for (auto& slot : slots_) {
        const bool live = slot.touch.phase != TouchPhase::Ended && slot.touch.phase != TouchPhase::Canceled &&
                          !slot.liftedAt;
        if (live && slot.isMouse == isMouse &&
            (isMouse || (slot.sdlTouch == sdlTouch && slot.sdlFinger == sdlFinger))) {
            return &slot;
        }
    }
    return nullptr;
}

void InputState::BeginTouch(TouchSlot slot, glm::vec2 position) {
    slot.touch.fingerId = FreeFingerId();
    slot.touch.position = position;
    slot.touch.deltaPosition = glm::vec2(0.0f);
    slot.touch.phase = TouchPhase::Began;
    slot.startOfFrame = position;
    slots_.push_back(slot);
}

// The delta is measured from the start of the frame, not added up: from (100, 100) through (110,
// 100) to (115, 100) gives (15, 0). A touch that began in this frame moves its starting point
// along instead, which keeps its delta zero and its phase Began.
void InputState::MoveTouch(TouchSlot& slot, glm::vec2 position) {
    slot.touch.position = position;
    if (slot.touch.phase == TouchPhase::Began) {
        slot.startOfFrame = position;
        return;
    }
    slot.touch.deltaPosition = position - slot.startOfFrame;
    if (slot.touch.phase == TouchPhase::Stationary && slot.touch.deltaPosition != glm::vec2(0.0f)) {
        slot.touch.phase = TouchPhase::Moved;
    }
}

// Only marks the touch; the slot stays until the next BeginFrame, so callers may do this while
// looping over the slots.
void InputState::EndTouch(TouchSlot& slot, TouchPhase phase) {
    slot.touch.phase = phase;
}

// Copies the slots into the public list once all events are applied, so touches are seen in their
// final state for the frame.
void InputState::RebuildTouchList() {
    touches_.clear();
    for (const auto& slot : slots_) {
        touches_.push_back(slot.touch);
    }
}

// An index is valid for the current frame only; use `fingerId` to follow one finger across frames.
const Touch& InputState::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) {
        throw std::out_of_range("Index " + std::to_string(index) + " is out of range: there are " +
                                std::to_string(touchCount()) + " touches.");
    }
    return touches_[static_cast<std::size_t>(index)];
}

bool InputState::GetMouseButton(int button) const {
    return Bit(mouseHeld_, button);
}
bool InputState::GetMouseButtonDown(int button) const {
    return Bit(mouseDown_, button);
}
bool InputState::GetMouseButtonUp(int button) const {
    return Bit(mouseUp_, button);
}

const Gamepad& InputState::GetGamepad(int index) const {
    if (index < 0 || index >= gamepadCount()) {
        throw std::out_of_range("Index " + std::to_string(index) + " is out of range: there are " +
                                std::to_string(gamepadCount()) + " gamepads.");
    }
    return gamepads_[static_cast<std::size_t>(index)];
}

// Looks up by id and returns null when there is no such pad, whereas GetGamepad goes by position
// and throws.
const Gamepad* InputState::FindGamepad(std::int32_t id) const {
    auto it =
        std::find_if(gamepads_.begin(), gamepads_.end(), [id](const Gamepad& p) { return p.id() == id; });
    return it == gamepads_.end() ? nullptr : &*it;
}

// True if at least one pad holds the button; false when there are no pads.
bool InputState::GetGamepadButton(GamepadButton button) const {
    return std::any_of(gamepads_.begin(), gamepads_.end(),
                       [button](const Gamepad& p) { return p.GetButton(button); });
}

bool InputState::GetGamepadButtonDown(GamepadButton button) const {
    return std::any_of(gamepads_.begin(), gamepads_.end(),
                       [button](const Gamepad& p) { return p.GetButtonDown(button); });
}

bool InputState::GetGamepadButtonUp(GamepadButton button) const {
    return std::any_of(gamepads_.begin(), gamepads_.end(),
                       [button](const Gamepad& p) { return p.GetButtonUp(button); });
}

}  // namespace engine::input
