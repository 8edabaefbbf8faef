#pragma once

#include <engine/input/Gamepad.h>
#include <engine/input/Key.h>

#include <glm/vec2.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::input {

// Timed input for headless runs and reproducible windowed runs. One command per line:
//
//   frame 30 press 270 700        # in the frame where Time::frameCount() is 30 (the first frame is 1)
//   time 1.5 swipe right          # at the first frame whose time since start is >= 1.5 s
//
// Actions (positions in window pixels, origin bottom-left, y up, like Input reports them):
//   press X Y | release [X Y] | move X Y        the mouse's left button (one touch)
//   click X Y                                  press now, release in the next frame
//   swipe left|right|up|down [X Y [DISTANCE]]  press at X Y (default: screen centre), move DISTANCE pixels
//                                              (default 240) over the next 4 frames, release in the 5th
//   key NAME [down|up|tap]                     a keyboard key (default tap: down now, up next frame)
//   scroll DX DY                               the mouse wheel
//   touch ID down|move|up X Y                  a finger of a touch screen (ID: any whole number)
//   pad N button NAME [down|up|tap]            a button of script game controller N
//   pad N axis NAME VALUE                      an axis of script game controller N (-1 to 1)
//   pad N disconnect                           unplug script game controller N
//
// `#` starts a comment; blank lines are ignored; keywords and names are case-insensitive. Commands due in
// the same frame run in file order.

// A parse or read failure; what() reads "<source>:<line>: expected ..., got '...'".
class InputScriptError : public std::runtime_error {
  public:
    InputScriptError(const std::string& message, int line) : std::runtime_error(message), line_(line) {}
    // 1-based line of the fault; 0 when the file could not be read.
    int line() const { return line_; }

  private:
    int line_;
};

enum class Edge { Down, Up, Tap };
enum class SwipeDirection { Left, Right, Up, Down };

struct ScriptPress {
    glm::vec2 position;
};
struct ScriptRelease {
    std::optional<glm::vec2> position;
};
struct ScriptMove {
    glm::vec2 position;
};
struct ScriptClick {
    glm::vec2 position;
};
struct ScriptSwipe {
    SwipeDirection direction;
    std::optional<glm::vec2> start;
    float distance = 240.0f;
};
struct ScriptKey {
    Key key;
    Edge edge;
};
struct ScriptScroll {
    glm::vec2 delta;
};
struct ScriptTouch {
    int id;
    enum class Kind { Down, Move, Up } kind;
    glm::vec2 position;
};
struct ScriptPadButton {
    int pad;
    GamepadButton button;
    Edge edge;
};
struct ScriptPadAxis {
    int pad;
    GamepadAxis axis;
    float value;
};
struct ScriptPadDisconnect {
    int pad;
};

using ScriptAction =
    std::variant<ScriptPress, ScriptRelease, ScriptMove, ScriptClick, ScriptSwipe, ScriptKey, ScriptScroll,
                 ScriptTouch, ScriptPadButton, ScriptPadAxis, ScriptPadDisconnect>;

// One line of a script: when it fires and what it does.
struct ScriptCommand {
    int line = 0;
    // Exactly one of the two is set.
    std::optional<std::int64_t> frame;
    std::optional<double> time;
    ScriptAction action;
};

class InputScript {
  public:
    // Bounds that keep a wrong file (a device, a huge log) from exhausting memory: a script of hours of
    // commands stays far below them.
    static constexpr std::size_t kMaxFileBytes = std::size_t{8} << 20;
    static constexpr std::size_t kMaxLineLength = 4096;

    // Parses `text`; `source` names it in error messages. Throws InputScriptError at the first bad line
    // (a line longer than kMaxLineLength is one).
    static InputScript Parse(std::string_view text, std::string_view source = "input script");
    // Reads and parses a file; an unreadable file, or one larger than kMaxFileBytes, is an InputScriptError
    // with line 0.
    static InputScript LoadFile(const std::filesystem::path& path);

    const std::vector<ScriptCommand>& commands() const { return commands_; }

    // The SDL instance id under which script game controller `pad` appears in InputState.
    static std::int32_t PadId(int pad) { return kFirstPadId + pad; }
    // The SDL touch device id of script fingers.
    static constexpr std::int64_t kTouchDevice = 0x5C41B7;

  private:
    static constexpr std::int32_t kFirstPadId = 0x40000000;
    std::vector<ScriptCommand> commands_;
};

}  // namespace engine::input
