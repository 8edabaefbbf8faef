/*
 * Turns a list of scripted input commands into SDL events and hands them to an InputState, so
 * scripted input takes the same path as real devices. Feed finds the commands that have come due,
 * Expand breaks each into steps tagged with a frame, and Inject builds one SDL event per step. A
 * command can spread over several frames, so steps wait in steps_ until their frame arrives.
 * Events are only queued by InputState, so Feed must run before the BeginFrame that should see
 * them. Positions here are in pixels with y up, and Inject flips them to SDL's y-down form.
 */
#include <engine/input/InputScriptPlayer.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace engine::input {
namespace {

// A swipe presses on frame f, moves on f+1 to f+4 and releases on f+5.
constexpr int kSwipeMoveFrames = 4;

// Inherits the call operator of every lambda passed in, so std::visit selects one by the type of
// the action. An action type that no lambda accepts fails to compile.
template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// Unit vectors with y up, to be scaled by the swipe distance.
glm::vec2 Direction(SwipeDirection d) {
    switch (d) {
        case SwipeDirection::Left:
            return {-1.0f, 0.0f};
        case SwipeDirection::Right:
            return {1.0f, 0.0f};
        case SwipeDirection::Up:
            return {0.0f, 1.0f};
        case SwipeDirection::Down:
            return {0.0f, -1.0f};
    }
    return {0.0f, 0.0f};
}

// Reverses NormalisedAxis in InputState.cpp. A stick y of 1.0 becomes -32767 here and reads back
// as 1.0. Clamping first keeps the rounded result inside 16 bits.
std::int16_t AxisValue(int axis, float value) {
    // InputState reports stick y up; SDL sends it down.
    if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) {
        value = -value;
    }
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

// done_ and remaining_ are sized from commands_, so commands_ has to be declared before them in
// the class.
InputScriptPlayer::InputScriptPlayer(InputScript script)
    : commands_(script.commands()), done_(commands_.size(), false), remaining_(commands_.size()) {}

// Having no commands left is not enough: a click fed on this frame still has its release waiting
// in steps_ for the next one. True means the last event was handed over, and InputState still
// needs a BeginFrame to apply it.
bool InputScriptPlayer::finished() const {
    return remaining_ == 0 && steps_.empty();
}

// Steps start from the frame passed in, not the one written in the command. A command for frame 10
// first seen on frame 12 starts on 12, and a click then releases on 13.
void InputScriptPlayer::Feed(InputState& state, std::int64_t frame, double time) {
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        // Without a frame the time is dereferenced, so a command must carry one of the two. Adding
        // 0.1 ten times gives slightly less than 1.0, yet a command at 1.0 is still due then.
        const auto& command = commands_[i];
        // The tolerance keeps a time that is a whole number of fixed steps from drifting a frame late.
        const bool due = command.frame ? *command.frame <= frame : *command.time <= time + 1e-9;
        if (!done_[i] && due) {
            done_[i] = true;
            --remaining_;
            Expand(command, state, frame);
        }
    }
    // Order numbers are unique, so steps of one frame keep the order in which they were scheduled
    // even though std::sort is not stable. A press therefore stays behind the move that precedes
    // it.
    std::sort(steps_.begin(), steps_.end(), [](const Step& a, const Step& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
    });
    const auto firstLater =
        std::find_if(steps_.begin(), steps_.end(), [frame](const Step& s) { return s.frame > frame; });
    // Inject leaves steps_ alone, so the iterators stay valid until the erase below.
    for (auto it = steps_.begin(); it != firstLater; ++it) {
        Inject(state, *it);
    }
    steps_.erase(steps_.begin(), firstLater);
}

void InputScriptPlayer::Schedule(Step step) {
    step.order = nextOrder_++;
    steps_.push_back(step);
}

// Reads state only for the screen size; nothing reaches it until Inject runs.
void InputScriptPlayer::Expand(const ScriptCommand& command, const InputState& state, std::int64_t f) {
    using K = Step::Kind;
    auto at = [&](std::int64_t frame, K kind, glm::vec2 vec = glm::vec2(0.0f)) {
        Step s{};
        s.frame = frame;
        s.kind = kind;
        s.vec = vec;
        return s;
    };
    // Down gives only the first step, Up only the second, and Tap gives both with the release one
    // frame later. The steps are passed by value, so moving the release does not touch the
    // caller's copy.
    auto edge = [&](Edge e, Step down, Step up) {
        if (e != Edge::Up) {
            Schedule(down);
        }
        if (e == Edge::Up) {
            Schedule(up);
        } else if (e == Edge::Tap) {
            up.frame += 1;
            Schedule(up);
        }
    };
    std::visit(Overloaded{
                   [&](const ScriptPress& a) {
                       Schedule(at(f, K::MouseMove, a.position));
                       Schedule(at(f, K::MouseDown, a.position));
                   },
                   [&](const ScriptRelease& a) {
                       if (a.position) {
                           Schedule(at(f, K::MouseMove, *a.position));
                       }
                       Step up = at(f, K::MouseUp, a.position.value_or(glm::vec2(0.0f)));
                       up.down = a.position.has_value();  // false: release where the mouse is
                       Schedule(up);
                   },
                   [&](const ScriptMove& a) { Schedule(at(f, K::MouseMove, a.position)); },
                   [&](const ScriptClick& a) {
                       Schedule(at(f, K::MouseMove, a.position));
                       Schedule(at(f, K::MouseDown, a.position));
                       Step up = at(f + 1, K::MouseUp, a.position);
                       // For a mouse release, down means that vec holds a real position; Inject
                       // ignores vec otherwise.
                       up.down = true;
                       Schedule(up);
                   },
                   [&](const ScriptSwipe& a) {
                       // On a 1280x720 screen with no start given, a swipe right by 200 begins at
                       // (640, 360), moves through x 690, 740, 790 and 840, then releases at 840.
                       const glm::vec2 start = a.start.value_or(glm::vec2(state.screenSize()) * 0.5f);
                       const glm::vec2 offset = Direction(a.direction) * a.distance;
                       Schedule(at(f, K::MouseMove, start));
                       Schedule(at(f, K::MouseDown, start));
                       for (int k = 1; k <= kSwipeMoveFrames; ++k) {
                           Schedule(at(f + k, K::MouseMove,
                                       start + offset * (static_cast<float>(k) / kSwipeMoveFrames)));
                       }
                       Step up = at(f + kSwipeMoveFrames + 1, K::MouseUp, start + offset);
                       up.down = true;
                       Schedule(up);
                   },
                   [&](const ScriptKey& a) {
                       Step down = at(f, K::KeyDown);
                       down.code = static_cast<std::int32_t>(a.key);
                       Step up = down;
                       up.kind = K::KeyUp;
                       edge(a.edge, down, up);
                   },
                   [&](const ScriptScroll& a) { Schedule(at(f, K::Wheel, a.delta)); },
                   [&](const ScriptTouch& a) {
                       Step s = at(f, K::Finger, a.position);
                       s.id = a.id;
                       s.fingerType = a.kind == ScriptTouch::Kind::Down ? SDL_FINGERDOWN
                                      : a.kind == ScriptTouch::Kind::Up ? SDL_FINGERUP
                                                                        : SDL_FINGERMOTION;
                       Schedule(s);
                   },
                   [&](const ScriptPadButton& a) {
                       Step down = at(f, K::PadButton);
                       down.id = a.pad;
                       down.code = static_cast<std::int32_t>(a.button);
                       down.down = true;
                       Step up = down;
                       up.down = false;
                       edge(a.edge, down, up);
                   },
                   [&](const ScriptPadAxis& a) {
                       Step s = at(f, K::PadAxis);
                       s.id = a.pad;
                       s.code = static_cast<std::int32_t>(a.axis);
                       s.value = a.value;
                       Schedule(s);
                   },
                   [&](const ScriptPadDisconnect& a) {
                       Step s = at(f, K::PadRemove);
                       s.id = a.pad;
                       Schedule(s);
                   },
               },
               command.action);
}

void InputScriptPlayer::Inject(InputState& state, const Step& step) {
    const auto height = static_cast<float>(state.screenSize().y);
    const auto sdlX = [](glm::vec2 v) { return static_cast<Sint32>(std::lround(v.x)); };
    const auto sdlY = [height](glm::vec2 v) { return static_cast<Sint32>(std::lround(height - v.y)); };
    // Fields left at zero matter: InputState drops key events with repeat set, and it opens no
    // touch for a mouse event whose which is SDL_TOUCH_MOUSEID.
    SDL_Event e{};
    using K = Step::Kind;
    switch (step.kind) {
        case K::MouseMove: {
            // InputState moves its own mouse only when it applies its queue, so mouse_ remembers
            // where earlier events of this same Feed left it.
            const glm::vec2 from = mouse_.value_or(state.mousePosition());
            mouse_ = step.vec;
            e.type = SDL_MOUSEMOTION;
            e.motion.x = sdlX(step.vec);
            e.motion.y = sdlY(step.vec);
            // The difference is taken between rounded positions, so relative motion adds up to the
            // absolute one.
            e.motion.xrel = e.motion.x - sdlX(from);
            e.motion.yrel = e.motion.y - sdlY(from);
            e.motion.state = mouseHeld_ ? SDL_BUTTON_LMASK : 0u;
            break;
        }
        case K::MouseDown:
        case K::MouseUp: {
            // A release without a position (step.down false) happens where the mouse is.
            const glm::vec2 at =
                step.kind == K::MouseDown || step.down ? step.vec : mouse_.value_or(state.mousePosition());
            mouse_ = at;
            mouseHeld_ = step.kind == K::MouseDown;
            e.type = step.kind == K::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = step.kind == K::MouseDown ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = sdlX(at);
            e.button.y = sdlY(at);
            break;
        }
        case K::KeyDown:
        case K::KeyUp:
            e.type = step.kind == K::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = step.kind == K::KeyDown ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = static_cast<SDL_Keycode>(step.code);
            break;
        case K::Wheel:
            e.type = SDL_MOUSEWHEEL;
            e.wheel.x = static_cast<Sint32>(std::lround(step.vec.x));
            e.wheel.y = static_cast<Sint32>(std::lround(step.vec.y));
            // InputState sums the precise values, so a scroll of 0.4 survives although the
            // whole-number field rounds to 0.
            e.wheel.preciseX = step.vec.x;
            e.wheel.preciseY = step.vec.y;
            e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
            break;
        case K::Finger: {
            const glm::vec2 size(state.screenSize());
            e.type = step.fingerType;
            e.tfinger.touchId = InputScript::kTouchDevice;
            e.tfinger.fingerId = step.id;
            // SDL wants fractions of the window with y down. On 1280x720, (320, 180) becomes
            // (0.25, 0.75), which ApplyFinger turns back into (320, 180). The screen size must not
            // be zero.
            e.tfinger.x = step.vec.x / size.x;
            e.tfinger.y = 1.0f - step.vec.y / size.y;
            e.tfinger.pressure = step.fingerType == SDL_FINGERUP ? 0.0f : 1.0f;
            break;
        }
        case K::PadButton:
            // No added event is needed first, since InputState creates a pad entry when it meets
            // an unknown id.
            e.type = step.down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            e.cbutton.which = InputScript::PadId(step.id);
            e.cbutton.button = static_cast<Uint8>(step.code);
            e.cbutton.state = step.down ? SDL_PRESSED : SDL_RELEASED;
            break;
        case K::PadAxis:
            e.type = SDL_CONTROLLERAXISMOTION;
            e.caxis.which = InputScript::PadId(step.id);
            e.caxis.axis = static_cast<Uint8>(step.code);
            e.caxis.value = AxisValue(step.code, step.value);
            break;
        case K::PadRemove:
            e.type = SDL_CONTROLLERDEVICEREMOVED;
            // For a removal SDL puts the instance id in which, the same id that button and axis
            // events carry.
            e.cdevice.which = InputScript::PadId(step.id);
            break;
    }
    state.HandleEvent(e);
}

}  // namespace engine::input
